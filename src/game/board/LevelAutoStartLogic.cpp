#include "game/board/LevelAutoStartLogic.h"

#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"

namespace game::levels {

void LevelAutoStartLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
}

void LevelAutoStartLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { StartOrContinue(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        const auto state = _levels->state;
        if (state == EnumLevelState::LevelComplete) {
            // The stars' claim view holds the shade over the completed level: the next one waits.
            StartSequence()
                .Wait(1.0f)
                .WaitUntil([this] { return !_levels->refs.shade->IsShown(); })
                .Call([this] { StartNext(); });
        } else if (state == EnumLevelState::LevelFailed) {
            DelayedCall(1.0f, [this] { StartNext(); });
        }
    }));
}

void LevelAutoStartLogic::OnDisable() {
    _subscriptions.clear();
}

void LevelAutoStartLogic::Update() {
    if (_waitingForLife && !_levels->OnIsOutOfLives.Ask()) {
        _waitingForLife = false;
        StartOrContinue();
    }
}

bool LevelAutoStartLogic::MayPlay() {
    _waitingForLife = _levels->OnIsOutOfLives.Ask();
    return !_waitingForLife;
}

void LevelAutoStartLogic::StartNext() {
    if (MayPlay()) {
        _levels->StartClassic();
    }
}

void LevelAutoStartLogic::StartOrContinue() {
    if (!MayPlay()) {
        return;
    }
    if (_levels->CanRebuildSavedLevel()) {
        _levels->ContinueClassic();
    } else {
        _levels->StartClassic();
    }
}

}  // namespace game::levels
