#include "app/Modes.h"

#include <cstdio>

namespace app {

int RunWindowMode(const std::vector<std::string_view>&) {
    std::fprintf(stderr, "tidytrio: the window is not built yet; use --headless\n");
    return 2;
}

}  // namespace app
