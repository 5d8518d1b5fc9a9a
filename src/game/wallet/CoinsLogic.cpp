/*
 * Sets the opening balances when the level hub raises OnInit.
 */
#include "game/wallet/CoinsLogic.h"

#include "engine/core/Scene.h"
#include "game/board/LevelsFeature.h"
#include "game/wallet/CoinsFeature.h"

namespace game::wallet {

void CoinsLogic::Awake() {
    _coins = scene().Find<CoinsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void CoinsLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { Init(); }));
}

void CoinsLogic::OnDisable() {
    _subscriptions.clear();
}

void CoinsLogic::Init() {
    // The launch must already be counted when OnInit is raised; with a count other than 1 the
    // hub's current balance stays.
    if (_levels->sessionsCount == 1) {
        _coins->coins = _coins->settings.coinsAtStart;
    }
    _coins->coinsVisible = _coins->coins;
}

}  // namespace game::wallet
