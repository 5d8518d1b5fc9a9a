/*
 * Lends the board a read of the hub's played count while the component is enabled.
 */
#include "game/tourney/TourneyLevelCounterLogic.h"

#include "engine/core/Scene.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

void TourneyLevelCounterLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _tourney = scene().Find<TourneyFeature>();
}

void TourneyLevelCounterLogic::OnEnable() {
    // The count is read at each call, so a later change needs no new handler.
    _answer = _levels->OnGetTourneysCountPlayed.SetHandler([this] { return _tourney->tourneysCountPlayed; });
}

void TourneyLevelCounterLogic::OnDisable() {
    _answer.Unsubscribe();
}

}  // namespace game::tourney
