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
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
}

void LevelAutoStartLogic::OnDisable() {
    _subscriptions.clear();
}

void LevelAutoStartLogic::Update() {
    // The flag is tested first, so Update asks about lives only during a wait.
    if (_waitingForLife && !_levels->OnIsOutOfLives.Ask()) {
        _waitingForLife = false;
        StartOrContinue();
    }
}

void LevelAutoStartLogic::OnLevelStateSet() {
    const auto state = _levels->state;
    if (state == EnumLevelState::LevelComplete) {
        // The stars' claim view holds the shade over the completed level: the next one waits.
        StartSequence()
            .Wait(1.0f)
            .WaitUntil([this] { return !_levels->refs.shade || !_levels->refs.shade->IsShown(); })
            .Call([this] { StartOrContinue(); });
    } else if (state == EnumLevelState::LevelFailed) {
        DelayedCall(1.0f, [this] { StartOrContinue(); });
    } else if (state == EnumLevelState::Lobby && _levels->prevState != EnumLevelState::Lobby) {
        // Sent to the lobby (for the shop); the player would come back with the play button.
        DelayedCall(1.0f, [this] {
            if (_levels->state == EnumLevelState::Lobby) {
                StartOrContinue();
            }
        });
    }
}

bool LevelAutoStartLogic::MayPlay() {
    _waitingForLife = _levels->OnIsOutOfLives.Ask();
    if (_waitingForLife) {
        OnStartWithoutLife.Raise();
    }
    return !_waitingForLife;
}

void LevelAutoStartLogic::StartOrContinue() {
    // A level already running (another path started it meanwhile) is never restarted.
    if (_levels->state == EnumLevelState::Running || !MayPlay()) {
        return;
    }
    if (auto* shade = _levels->refs.shade) {
        shade->Hide();
    }
    if (_levels->CanRebuildSavedLevel()) {
        _levels->ContinueClassic();
    } else {
        _levels->StartClassic();
    }
}

}  // namespace game::levels
