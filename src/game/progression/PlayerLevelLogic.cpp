/*
 * Gathers experience from matches and settles it whenever the level's state changes, writing
 * straight into PlayerLevelFeature's fields. Two remembered values carry the experience across a
 * failure until the same level is continued. Levels against an opponent leave everything here
 * untouched.
 */
#include "game/progression/PlayerLevelLogic.h"

#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/progression/PlayerLevelFeature.h"

namespace game::progression {

using levels::EnumLevelState;

namespace {

// What one match is worth: a whole classic level's matches add up to this much.
constexpr float kExperiencePerLevel = 200.0f;

}  // namespace

void PlayerLevelLogic::Awake() {
    _playerLevel = scene().Find<PlayerLevelFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void PlayerLevelLogic::OnEnable() {
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { TryAddExperience(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
}

void PlayerLevelLogic::OnDisable() {
    _subscriptions.clear();
}

void PlayerLevelLogic::TryAddExperience() {
    // The count is tested before it is used as a divisor below; a set that leaves the matched
    // items empty is no match and earns nothing.
    if (_levels->currentLevelVsOpponent || _items->lastMatchedItems.empty() ||
        _levels->generatedItemsCount <= 0) {
        return;
    }
    // A board of 40 generated items gives 200 / 40 = 5 for each match.
    _playerLevel->experience += kExperiencePerLevel / static_cast<float>(_levels->generatedItemsCount);
    _playerLevel->RequestSave();
}

void PlayerLevelLogic::SetExperience(float real, float shown) {
    _playerLevel->experience = real;
    _playerLevel->visualExperience = shown;
    _playerLevel->RequestSave();
}

void PlayerLevelLogic::OnLevelStateSet() {
    if (_levels->currentLevelVsOpponent) {
        return;
    }
    switch (_levels->state) {
        case EnumLevelState::LevelFailed:
            // Remembered before SetExperience clears both, since a continue may still bring them
            // back.
            _lastExperience = _playerLevel->experience;
            _lastVisualExperience = _playerLevel->visualExperience;
            SetExperience(0.0f, 0.0f);
            break;
        case EnumLevelState::LevelComplete:
            SetExperience(0.0f, 0.0f);
            // The save requested just above is written at the end of the frame, so it includes
            // this new level. The level is raised before the event, so listeners such as the
            // chests find it in place.
            _playerLevel->level = engine::SaturatingAdd(_playerLevel->level, 1);
            _playerLevel->OnPlayerLevelIncreased.Raise();
            break;
        case EnumLevelState::Running:
            // Entering Running with isLevelContinued set from a state other than LevelFailed or
            // Running matches neither branch, and the experience stays as it was.
            if (_levels->prevState == EnumLevelState::LevelFailed && _levels->isLevelContinued) {
                // The failed level itself is played on: what it had gathered is its own.
                SetExperience(_lastExperience, _lastVisualExperience);
            } else if (_levels->prevState == EnumLevelState::Running || !_levels->isLevelContinued) {
                // A restart, seconds bought, or any fresh board: nothing gathered before counts.
                SetExperience(0.0f, 0.0f);
            }
            break;
        default:
            break;
    }
}

}  // namespace game::progression
