#pragma once

#include <string>

namespace game::tourney {

// One opponent of the list: the name shown beside the score and the country of the flag.
struct OpponentEntry {
    std::string name;
    std::string countryCode;
};

}  // namespace game::tourney
