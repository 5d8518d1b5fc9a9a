/*
 * Turns the requests raised on ChestsFeature's events into changes of its chest data, then
 * announces what really changed. Claimed stars and gained player levels arrive as events of other
 * features and are raised again as progress requests, so every source passes through the same
 * clamping. Paying a reward also ends in two such requests. All of this runs only between OnEnable
 * and OnDisable, since the subscriptions are the sole link.
 */
#include "game/progression/ChestsLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/hints/HintsFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::progression {
namespace {

// max(old + delta, 0), held within the int range.
int ClampedSum(int old, int delta) {
    // The sum is taken in 64 bits because old + delta may pass the int range; the largest int plus
    // 1 stays the largest int instead of overflowing.
    const int64_t sum = int64_t{old} + delta;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void ChestsLogic::Awake() {
    _chests = scene().Find<ChestsFeature>();
    _stars = scene().Find<stars::StarsFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
    _lives = scene().Find<wallet::LivesFeature>();
    _hints = scene().Find<hints::HintsFeature>();
    _playerLevel = scene().Find<PlayerLevelFeature>();
}

void ChestsLogic::OnEnable() {
    _subscriptions.push_back(_chests->OnChangeProgress.Subscribe(
        [this](EnumChest chest, int delta) { ChangeProgress(chest, delta); }));
    _subscriptions.push_back(_chests->OnChangeVisualProgress.Subscribe(
        [this](EnumChest chest, int delta) { ChangeVisualProgress(chest, delta); }));
    _subscriptions.push_back(_chests->OnGiveReward.Subscribe([this](EnumChest chest) { GiveReward(chest); }));
    // Each set to a positive value adds that whole value to the chest; a set to 0 adds nothing.
    _subscriptions.push_back(_stars->OnStarsToClaimSet.Subscribe([this] {
        if (_stars->starsToClaim > 0) {
            _chests->OnChangeProgress.Raise(EnumChest::Stars, _stars->starsToClaim);
        }
    }));
    // The player level is optional in the scene; the other features used here are dereferenced
    // unchecked and must be present.
    if (_playerLevel) {
        _subscriptions.push_back(_playerLevel->OnPlayerLevelIncreased.Subscribe(
            [this] { _chests->OnChangeProgress.Raise(EnumChest::Levels, 1); }));
    }
}

void ChestsLogic::OnDisable() {
    _subscriptions.clear();
}

int ChestsLogic::ChangeProgress(EnumChest chest, int delta) {
    ChestData& data = _chests->Entry(chest);
    const int old = data.progress;
    data.progress = ClampedSum(old, delta);
    // What was applied can differ from what was asked: 5 with a delta of -10 ends at 0 and reports
    // -5. The new value is stored before the event, so listeners already read it.
    const int applied = data.progress - old;
    if (applied != 0) {
        _chests->OnProgressChanged.Raise(chest, applied);
    }
    return applied;
}

int ChestsLogic::ChangeVisualProgress(EnumChest chest, int delta) {
    ChestData& data = _chests->Entry(chest);
    const int old = data.visualProgress;
    // Shown beyond the real progress, a chest would offer a reward it does not hold.
    data.visualProgress = std::min(ClampedSum(old, delta), data.progress);
    // With 8 shown, 10 real and a delta of 5, the shown value stops at 10 and 2 is reported.
    const int applied = data.visualProgress - old;
    if (applied != 0) {
        _chests->OnVisualProgressChanged.Raise(chest, applied);
    }
    return applied;
}

// Fullness is not tested here, so the request must come only for a chest that holds a full load.
void ChestsLogic::GiveReward(EnumChest chest) {
    const ChestSettings* row = _chests->settings.Find(chest);
    if (!row) {
        engine::Log::Error("Chests: the {} chest has no settings; it gives nothing", ToString(chest));
        return;
    }
    if (row->coinsReward > 0) {
        const auto item =
            chest == EnumChest::Stars ? wallet::EnumCoinsItem::StarChest : wallet::EnumCoinsItem::LevelChest;
        _coins->AddCoins(row->coinsReward, false, item);
    }
    if (row->livesReward > 0) {
        _lives->OnChangeAmount.Raise(row->livesReward);
    }
    if (row->hintsReward > 0) {
        _hints->AddHintsCount(row->hintsReward, true);
    }
    // Both requests come back through the subscriptions above. With 12 real, 12 shown and a
    // maxProgress of 10, the real value drops to 2 first, then the shown one follows to 2. Between
    // the two events the shown value may stand above the real one.
    _chests->OnChangeProgress.Raise(chest, -row->maxProgress);
    _chests->OnChangeVisualProgress.Raise(chest, -row->maxProgress);
}

}  // namespace game::progression
