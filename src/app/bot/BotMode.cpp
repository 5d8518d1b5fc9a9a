#include "app/Modes.h"

#include <cstdio>

namespace app {

int RunBotMode(const std::vector<std::string_view>&) {
    std::fprintf(stderr, "tidytrio: the bot is not built yet\n");
    return 2;
}

}  // namespace app
