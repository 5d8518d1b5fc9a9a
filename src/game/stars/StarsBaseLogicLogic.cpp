/*
 * Keeps the star count of the running level by reacting to events of three hubs. Level states set
 * the two switches and clear the count, matches and multiplier changes add to it, and a claim
 * empties it. The handlers write through the stars hub's setters, so its listeners hear of the
 * changes.
 */
#include "game/stars/StarsBaseLogicLogic.h"

#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

namespace game::stars {

using levels::EnumLevelState;

void StarsBaseLogicLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void StarsBaseLogicLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { AddStarsFromMatch(); }));
    _subscriptions.push_back(_stars->OnStarsMultiplierSet.Subscribe([this] { AddStarsFromMultiplier(); }));
    // The claimed amount is already in starsToClaim when this runs, so clearing starsCount loses
    // nothing. SetStars raises OnStarsSet, not the claim event, so this handler does not call
    // itself again.
    _subscriptions.push_back(_stars->OnStarsToClaimSet.Subscribe([this] { RemoveStars(); }));
}

void StarsBaseLogicLogic::OnDisable() {
    _subscriptions.clear();
}

void StarsBaseLogicLogic::OnLevelStateSet() {
    if (_levels->state == EnumLevelState::Running) {
        EnableDisableStarsAtLevelStart();
        TryRemoveStarsOnRestartLevel();
    } else if (_levels->state == EnumLevelState::LevelFailed) {
        RemoveStars();
    }
}

void StarsBaseLogicLogic::EnableDisableStarsAtLevelStart() {
    const bool tourney = _levels->currentLevelVsOpponent;
    _stars->SetStarsEnabled(!_levels->OnIsTutorialActive.Ask() && !tourney);
    // The level being played is one past the completed ones: with 4 completed it is level 5, which
    // has the multiplier if the first such level is 5 or lower.
    const int levelNumber = engine::SaturatingAdd(_levels->completeLevelsCount, 1);
    _stars->SetStarsMultiplierEnabled(
        !tourney && levelNumber >= _stars->settings.starsMultiplier.firstLevelWithStarsMultiplier);
}

void StarsBaseLogicLogic::TryRemoveStarsOnRestartLevel() {
    // A continued level keeps the stars gathered before it failed only as far as the LevelFailed
    // branch left them; this check merely avoids another clearing.
    if (!_levels->isLevelContinued && !_levels->currentLevelVsOpponent) {
        RemoveStars();
    }
}

void StarsBaseLogicLogic::AddStarsFromMatch() {
    // With the multiplier on, stars come through AddStarsFromMultiplier instead, so a match is not
    // paid by both ways.
    if (_stars->starsEnabled && !_stars->starsMultiplierEnabled) {
        _stars->AddStars(1);
    }
}

void StarsBaseLogicLogic::AddStarsFromMultiplier() {
    // The tutorial switches plain stars off, not these: its level gathers multiplier stars that are
    // never claimed and leave at the next fresh start.
    if (_stars->starsMultiplierEnabled && _stars->starsMultiplier > 1) {
        // The pay is one less than the multiplier: 4 brings 3 stars, while 1 is stopped by the
        // condition.
        _stars->AddStars(_stars->starsMultiplier - 1);
    }
}

void StarsBaseLogicLogic::RemoveStars() {
    _stars->SetStars(0);
}

}  // namespace game::stars
