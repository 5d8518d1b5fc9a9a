/*
 * Keeps two shown values, visualLevel and visualExperience on PlayerLevelFeature, and brings them
 * up to the real ones. Init sets them equal once the levels are initialised; from then on each
 * change to the lobby state may start a chain of delayed calls in which CountUpNext waits and
 * CountOneLevel adds one level. The _countingUp flag spans the whole chain, so a second lobby
 * event starts no parallel one. The bar is drawn from the stars chest's shown progress, not from
 * visualExperience.
 */
#include "game/progression/PlayerLevelViewLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/stars/StarsFeature.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game::progression {

using collect::EnumStuff;
using levels::EnumLevelState;

PlayerLevelViewLogic::PlayerLevelViewLogic(std::function<bool()> updatedSinceLastRun)
    : _updatedSinceLastRun(std::move(updatedSinceLastRun)) {}

// The handlers use these pointers without a check, so the five features have to be in the scene
// before this runs.
void PlayerLevelViewLogic::Awake() {
    _playerLevel = scene().Find<PlayerLevelFeature>();
    _chests = scene().Find<ChestsFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _stars = scene().Find<stars::StarsFeature>();
}

void PlayerLevelViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { Init(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(
        _chests->OnVisualProgressChanged.Subscribe([this](EnumChest, int) { UpdateExperienceView(); }));
}

// The flag is cleared too, otherwise a chain cut off here would block the count-up after the next
// enable.
void PlayerLevelViewLogic::OnDisable() {
    _subscriptions.clear();
    _countingUp = false;
}

// The shown values are copied first and the view is drawn last, so a discard in between is already
// part of the first picture. An empty callback counts as no update.
void PlayerLevelViewLogic::Init() {
    _playerLevel->visualExperience = _playerLevel->experience;
    _playerLevel->visualLevel = _playerLevel->level;
    if (_updatedSinceLastRun && _updatedSinceLastRun()) {
        DiscardForNewVersion();
    }
    InitView();
}

void PlayerLevelViewLogic::DiscardForNewVersion() {
    engine::Log::Info(
        "PlayerLevel: first start of this version; the unfinished level and its "
        "experience are dropped");
    _playerLevel->experience = 0.0f;
    // Init has already copied the old experience, so the shown value must be cleared with the real
    // one or the badge would start out of step.
    _playerLevel->visualExperience = 0.0f;
    _levels->itemPairsToGenerate->clear();
    _levels->itemsGroupsIdsAtPlaces->clear();
    _levels->additionalPlaceOpened = false;
    // The stars of the dropped level go with it; nothing shows them falling.
    _stars->starsCount = 0;
    // The next start is no update any more, whatever happens before the next save.
    _playerLevel->RequestSave();
}

void PlayerLevelViewLogic::InitView() {
    UpdateExperienceView();
    if (auto* text = _playerLevel->refs.levelText) {
        // Widened before the addition, so the largest int level cannot overflow. Levels count from
        // 0 inside and from 1 on the badge.
        text->text = std::to_string(int64_t{_playerLevel->visualLevel} + 1);
    }
}

// Maps the shown stars linearly onto the range: with a range of 0.1..0.9, a maximum of 20 and 5
// shown, it gives 0.1 + 0.25 * 0.8 = 0.3. A missing row or a maximum of 0 or less gives the empty
// end and avoids the division.
float PlayerLevelViewLogic::FillAmount() const {
    const glm::vec2 range = _playerLevel->settings.fillAmountRange;
    const ChestSettings* row = _chests->settings.Find(EnumChest::Stars);
    const int most = row ? row->maxProgress : 0;
    if (most <= 0) {
        return range.x;
    }
    const int shown = std::clamp(_chests->VisualProgress(EnumChest::Stars), 0, most);
    return range.x + static_cast<float>(shown) / static_cast<float>(most) * (range.y - range.x);
}

void PlayerLevelViewLogic::UpdateExperienceView() {
    if (auto* fill = _playerLevel->refs.fillImage) {
        fill->fillAmount = FillAmount();
    }
}

void PlayerLevelViewLogic::OnLevelStateSet() {
    if (_levels->state != EnumLevelState::Lobby) {
        return;
    }
    InitView();
    const bool caughtUp = _playerLevel->visualExperience == _playerLevel->experience &&
                          _playerLevel->visualLevel == _playerLevel->level;
    if (caughtUp || _countingUp) {
        return;
    }
    _countingUp = true;
    DelayedCall(_playerLevel->settings.addExperienceDelay, [this] { CountUpNext(); });
}

void PlayerLevelViewLogic::CountUpNext() {
    // Re-checked after every wait: a level started meanwhile ends this count-up, the next lobby
    // visit goes on with it.
    if (_levels->state != EnumLevelState::Lobby) {
        _countingUp = false;
        return;
    }
    // One wait per missing level: from 3 shown to 5 real, this branch is taken twice before the
    // experience is settled below.
    if (_playerLevel->visualLevel < _playerLevel->level) {
        DelayedCall(_playerLevel->settings.experienceFillSpeed, [this] { CountOneLevel(); });
        return;
    }
    // The shown experience is only ever raised here; a value already above the real one stays.
    _playerLevel->visualExperience = std::max(_playerLevel->visualExperience, _playerLevel->experience);
    _countingUp = false;
}

void PlayerLevelViewLogic::CountOneLevel() {
    // The state may have changed during the wait. CountUpNext then ends the chain or settles the
    // experience, so the flag is released in one place.
    if (_levels->state != EnumLevelState::Lobby || _playerLevel->visualLevel >= _playerLevel->level) {
        CountUpNext();
        return;
    }
    // Raised before the increment, so handlers still see the old shown level.
    _playerLevel->OnPlayerExperienceBarFilled.Raise();
    ++_playerLevel->visualLevel;
    InitView();
    // Icons in flight count as shown, or each step would send one too many. With 3 shown, 1 flying
    // and 5 real, 4 < 5 sends another; with 2 flying none is sent.
    const int64_t shown =
        int64_t{_chests->VisualProgress(EnumChest::Levels)} + _collect->AmountInFlight(EnumStuff::Levels);
    if (shown < _chests->Progress(EnumChest::Levels)) {
        _collect->CollectStuff(EnumStuff::Levels, 1);
    }
    CountUpNext();
}

}  // namespace game::progression
