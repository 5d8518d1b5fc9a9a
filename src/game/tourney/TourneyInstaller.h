#pragma once

#include "game/tourney/NamesAndFlags.h"

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::tourney {

// Installs the versus mode: the hub TourneyFeature and its logics, in the order their handlers run:
//   TourneyScoreLogic         ItemsFeature.OnLastMatchedItemsSet (counts the point, then raises the
//                             board's OnMatchPointCounted)
//   TourneyLevelCounterLogic  answers LevelsFeature.OnGetTourneysCountPlayed
//   then the names and flags (NamesAndFlags: the countries, the name prompt)
// Runs after the board: a match is counted only after the board's own handlers of the match have run
// (the tray closed its gap, the saved level lost the group).
class TourneyInstaller {
public:
    static constexpr std::string_view kName = "tourney";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"board"};

    static void Install(engine::Scene& scene, const NamesAndFlagsInstall& names);
};

}  // namespace game::tourney
