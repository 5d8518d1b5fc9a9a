#pragma once

namespace app {

// Parses the command line and runs the program in the mode it asks for (window, headless, bot).
int RunProgram(int argc, char** argv);

}  // namespace app
