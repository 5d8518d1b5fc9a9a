#include "app/Modes.h"
#include "app/window/WindowApp.h"

#include <cstdio>
#include <string>

namespace app {

int RunWindowMode(const std::vector<std::string_view>& args) {
    WindowOptions options;
    std::string error;
    if (!ParseWindowOptions(args, options, error)) {
        std::fprintf(stderr, "tidytrio: %s (tidytrio --help lists the options)\n", error.c_str());
        return 2;
    }
    return RunWindow(options);
}

}  // namespace app
