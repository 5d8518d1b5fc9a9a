/*
 * Holds the tunable numbers for selecting items, flying them into the tray and playing the match,
 * with member defaults that stand in for optional keys the data leaves out. The match settings are
 * nested in the item settings, and the Read overloads declared here fill them from a DataReader.
 */
#pragma once

#include "engine/graphics/ParticleEffect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class DataReader;
}

namespace game::items {

// The match: how the three items fly together and vanish.
struct MatchEffectSettings {
    int placeIdToMatch = 1;
    glm::vec3 matchPointOffset{0.0f, 0.3f, 0.0f};
    float beforeMatchDelay = 0.1f;
    float moveToSingularityTime = 0.2f;
    float disableDelay = 0.25f;
    engine::ParticleBurstSettings ps;
    glm::vec3 psOffset{0.0f};
    float afterMatchDelay = 0.3f;
};

// Tuning of selection, flights into the tray and the box walls.
struct ItemsSettings {
    bool matchAllItemsOnSpaceDown = false;
    glm::vec2 boxLeftWallOffsetFor18x39And3x4{2.6f, 3.6f};
    glm::vec2 boxRigthWallOffsetFor18x39And3x4{2.6f, 3.6f};
    MatchEffectSettings matchEffect;
    float itemMoveToPlaceSpeed = 20.0f;
    float itemMaxMoveToPlaceTime = 0.4f;
    glm::vec3 itemOffsetAtPlace{0.0f, 0.3f, 0.0f};
    float jumpToPlacePower = 1.5f;
    float itemScaleWhenPlaced = 0.8f;
    float itemScaleTimeWhenKicked = 0.2f;
    float punchScaleTimeWhenClicked = 0.1f;
    float itemScaleWhenSelected = 1.2f;
    float itemScaleTimeWhenSelected = 0.1f;
    // A bit mask, not a layer number: bit 3 is set here, and Read builds the same form from the
    // number in the data.
    uint32_t itemsLayer = 1u << 3;
};

void Read(engine::DataReader& r, MatchEffectSettings& s);
void Read(engine::DataReader& r, ItemsSettings& s);

}  // namespace game::items

namespace engine {
void Read(DataReader& r, ParticleBurstSettings& s);
}
