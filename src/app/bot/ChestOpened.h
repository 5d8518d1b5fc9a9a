#pragma once

#include <string>

namespace app {

// One chest the bot opened: which, and what its reward paid.
struct ChestOpened {
    std::string chest;
    int coins = 0;
    int lives = 0;
    int hints = 0;
};

}  // namespace app
