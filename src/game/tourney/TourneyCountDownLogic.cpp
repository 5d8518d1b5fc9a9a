/*
 * Steps through the start countdown by elapsed game time. A change from Lobby to Running notes the
 * start and shows the first view, then Update works out which view is due. Finish hides them all
 * when the time is up, when the level leaves Running or when the component is disabled.
 */
#include "game/tourney/TourneyCountDownLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"

#include <algorithm>
#include <cmath>

namespace game::tourney {

using levels::EnumLevelState;

void TourneyCountDownLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _tourney = scene().Find<TourneyFeature>();
}

void TourneyCountDownLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { TryShowViews(); }));
}

void TourneyCountDownLogic::OnDisable() {
    _subscriptions.clear();
    Finish();
}

void TourneyCountDownLogic::TryShowViews() {
    if (_levels->state != EnumLevelState::Running) {
        Finish();
        return;
    }
    // Running can also be entered from a state other than Lobby, and that must not replay the
    // countdown.
    if (!_levels->currentLevelVsOpponent || _levels->prevState != EnumLevelState::Lobby) {
        return;
    }
    _tourney->isCountingDown = true;
    _startedAt = scene().time().GameTime();
    ShowOnly(0);
}

void TourneyCountDownLogic::Update() {
    if (!_tourney->isCountingDown) {
        return;
    }
    const auto& views = _tourney->refs.tourneyCountDownViewRefs.views;
    const double duration = _tourney->settings.countDownDuration;
    const double elapsed = scene().time().GameTime() - _startedAt;
    // The empty test also keeps the division below from using a view count of zero.
    if (elapsed >= duration || views.empty()) {
        Finish();
        return;
    }
    // With 3 views over 3 seconds each gets 1 second, so 1.4 seconds give index 1, the second
    // view.
    ShowOnly(static_cast<int>(std::floor(elapsed / (duration / static_cast<double>(views.size())))));
}

void TourneyCountDownLogic::ShowOnly(int index) {
    // Update asks on every frame; views are touched only when the index changes. An index of -1
    // fits no view and so hides them all.
    if (index == _shown) {
        return;
    }
    const auto& views = _tourney->refs.tourneyCountDownViewRefs.views;
    for (size_t i = 0; i < views.size(); ++i) {
        if (static_cast<int>(i) == index) {
            views[i]->Show();
        } else if (views[i]->IsShown()) {
            views[i]->Hide();
        }
    }
    _shown = index;
}

void TourneyCountDownLogic::Finish() {
    ShowOnly(-1);
    _tourney->isCountingDown = false;
}

}  // namespace game::tourney
