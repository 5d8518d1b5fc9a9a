#pragma once

#include <glm/vec2.hpp>

namespace engine {
class DataReader;
}

namespace game::progression {

// The player level badge's authored values (the "playerLevel" section of data/progression.json).
struct PlayerLevelSettings {
    // Game seconds between the lobby's appearance and the badge's first level counted up.
    float addExperienceDelay = 0.5f;
    // Game seconds per level counted up.
    float experienceFillSpeed = 0.5f;
    // The bar's fill amount at an empty and at a full stars chest.
    glm::vec2 fillAmountRange{0.0f, 1.0f};
};

// Both times from 0 to the effect bound, the fill range rising within 0..1; a fault is a DataError
// naming the field.
void Read(engine::DataReader& r, PlayerLevelSettings& s);

}  // namespace game::progression
