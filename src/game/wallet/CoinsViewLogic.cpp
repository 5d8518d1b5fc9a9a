/*
 * Writes the visible balance into the top bar's label through one redraw, run on enabling and on
 * both events.
 */
#include "game/wallet/CoinsViewLogic.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"

#include <fmt/format.h>

namespace game::wallet {

void CoinsViewLogic::Awake() {
    _coins = scene().Find<CoinsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void CoinsViewLogic::OnEnable() {
    // CoinsLogic sets the opening balance without a coin event, so a level state change is what
    // brings it to the label.
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { Redraw(); }));
    _subscriptions.push_back(_coins->OnVisibleCoinsSet.Subscribe([this] { Redraw(); }));
    Redraw();
}

void CoinsViewLogic::OnDisable() {
    _subscriptions.clear();
}

void CoinsViewLogic::Redraw() {
    if (auto* text = _coins->coinsViewRefs.coinsCountText) {
        text->text = fmt::format("{}", _coins->coinsVisible);
    }
}

}  // namespace game::wallet
