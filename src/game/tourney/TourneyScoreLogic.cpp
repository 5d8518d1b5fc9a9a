/*
 * Turns each announced match into one point on the tourney hub, then raises the board's event with
 * a comparison of the scores that already includes the point.
 */
#include "game/tourney/TourneyScoreLogic.h"

#include "engine/core/Scene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

void TourneyScoreLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _tourney = scene().Find<TourneyFeature>();
}

void TourneyScoreLogic::OnEnable() {
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { CountMatch(); }));
}

void TourneyScoreLogic::OnDisable() {
    _subscriptions.clear();
}

void TourneyScoreLogic::CountMatch() {
    // Without a matched item there is no side to credit, so neither a point nor the board's event
    // follows.
    if (_items->lastMatchedItems.empty()) {
        return;
    }
    // Each setter raises OnScoreSet once.
    if (_items->lastMatchedItems.front()->usedByOpponent) {
        _tourney->OpponentScore(_tourney->OpponentScore() + 1);
    } else {
        _tourney->PlayerScore(_tourney->PlayerScore() + 1);
    }
    // A tie is not behind: 3 to 3 raises false, 3 to 4 raises true.
    _levels->OnMatchPointCounted.Raise(_tourney->PlayerScore() < _tourney->OpponentScore());
}

}  // namespace game::tourney
