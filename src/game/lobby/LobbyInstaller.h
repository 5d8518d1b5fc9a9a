#pragma once

#include "game/lobby/TutorialLink.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::lobby {

struct TutorialSettings;

// What the lobby and tutorial are built from: the tutorial's settings, the UI its overlay is bound
// in, and the tutorial's link to the level flow and the items.
struct LobbyInstall {
    const TutorialSettings& tutorial;
    TutorialLink link;
    std::string uiFile;  // names the UI document in the errors of missing refs
};

// Installs the lobby and tutorial: the hub TutorialFeature with its overlay bound in the game's UI,
// and the logic TutorialLogic (OnPreInit, OnInit, OnLevelStateSet, OnItemStateSet,
// OnLastMatchedItemsSet). Runs after nothing it names: the board reads the tutorial's flag through
// the hub, found when the scene's build ends, and the tutorial reaches the board only through its
// link. A missing ref throws engine::DataError naming it.
class LobbyInstaller {
public:
    static constexpr std::string_view kName = "lobby";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene, const LobbyInstall& in);
};

}  // namespace game::lobby
