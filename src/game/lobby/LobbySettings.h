#pragma once

#include "engine/tween/Ease.h"
#include "game/lobby/EnumLobbyPage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class DataReader;
}

namespace game::lobby {

// The lobby's authored values (data/lobby.json).
struct LobbySettings {
    float bottomMenuIconPunchPower = 0.2f;
    float bottomMenuIconPunchTime = 0.3f;  // real-time seconds
    engine::Ease lobbyPagesSwitchEase = engine::Ease::OutCubic;
    float lobbyPagesSwitchSpeed = 4000.0f;              // canvas units a second
    glm::vec2 lobbyPagesSwitchTimeRange{0.15f, 0.45f};  // (min, max) seconds of a snap
    float lobbyPagesSwitchTreshhold = 0.15f;            // share of the screen's width a swipe must cover
    std::vector<EnumLobbyPage> pagesOrder{EnumLobbyPage::Shop, EnumLobbyPage::MainMenu};
};

// Refuses, naming the field: a page order that is empty, names None, names a page twice or lacks the
// main menu; a snap speed that is not above 0; a time range outside 0 <= min <= max; a threshold
// outside (0, 1]. The ease is a name ("OutCubic") or its number.
void Read(engine::DataReader& r, LobbySettings& s);

}  // namespace game::lobby
