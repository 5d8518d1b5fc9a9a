#include "game/tourney/TourneyInstaller.h"

#include "engine/core/Scene.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyLevelCounterLogic.h"
#include "game/tourney/TourneyScoreLogic.h"

namespace game::tourney {

void TourneyInstaller::Install(engine::Scene& scene, const NamesAndFlagsInstall& names) {
    scene.CreateObject("TourneyFeature").AddComponent<TourneyFeature>();
    auto& logics = scene.CreateObject("TourneyLogics");
    logics.AddComponent<TourneyScoreLogic>();
    logics.AddComponent<TourneyLevelCounterLogic>();

    // The names and flags of both sides, and the prompt for the player's name.
    NamesAndFlags::Install(scene, names);
}

}  // namespace game::tourney
