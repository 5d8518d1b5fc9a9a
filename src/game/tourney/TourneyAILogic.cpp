/*
 * Plays the opponent's side by setting item states, on two schedules that Update polls against
 * game time. One puts single box items into the tray; the other measures UTC gaps and, after a
 * long one, turns them into pairs matched at once. TryStartAI arms both when the items are set,
 * and Stop disarms both when the level leaves Running or the component is disabled. _running is
 * the shared switch: an item set here can end the level in the middle of a loop, so the loops test
 * it on every turn.
 */
#include "game/tourney/TourneyAILogic.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyStreams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace game::tourney {
namespace {

using items::EnumItemState;
using items::ItemRefs;

double UtcSeconds(const engine::Scene& scene) {
    return scene.clock().UtcNow().ToUnixSeconds();
}

// Ranks a box item by depth plus weighted height. With a heightPriority of 10, an item at y 2, z 1
// gets 21 and goes ahead of one at y 1, z 5, which gets 15.
float Key(const ItemRefs* item, int heightPriority) {
    const glm::vec3 p = item->transform().Position();
    return p.z + p.y * static_cast<float>(heightPriority);
}

}  // namespace

// At 20 pairs a minute, 45 seconds give 15 passes; at 30 pairs, 5 seconds give 2.5, which becomes
// 2.
int64_t TourneyAILogic::CatchUpPasses(int pairsInMinute, double elapsed) {
    // Written as a negated test so that a NaN also ends here; it would slip through elapsed <= 0.
    if (!(elapsed > 0.0)) {
        return 0;
    }
    // 64 bits and a cap far above any board: a clock moved by years neither overflows nor spins.
    const double n = std::nearbyint(static_cast<double>(pairsInMinute) / 60.0 * elapsed);
    return static_cast<int64_t>(std::min(n, 1.0e15));
}

void TourneyAILogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _tourney = scene().Find<TourneyFeature>();
}

void TourneyAILogic::OnEnable() {
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { TryStartAI(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { TryDisableAI(); }));
}

void TourneyAILogic::OnDisable() {
    _subscriptions.clear();
    Stop();
}

void TourneyAILogic::TryStartAI() {
    // A new board stops the sequences of the one before.
    Stop();
    if (!_levels->currentLevelVsOpponent || _levels->state != levels::EnumLevelState::Running) {
        return;
    }
    _running = true;
    const double now = scene().time().GameTime();
    _nextStepAt = now + _tourney->settings.aiDelayAtStart;
    _nextCheckAt = now + 1.0;
    // The reference starts at the present, so time spent before this level is never caught up.
    _referenceUtc = UtcSeconds(scene());
    _tourney->opponentNextStepAt = _nextStepAt;
    _tourney->catchUpReferenceUtc = _referenceUtc;
}

void TourneyAILogic::TryDisableAI() {
    // Only stops. A return to Running does not restart the opponent; that takes a new OnItemsSet.
    if (_levels->state != levels::EnumLevelState::Running) {
        Stop();
    }
}

void TourneyAILogic::Stop() {
    _running = false;
    _tourney->opponentNextStepAt = -1.0;
    _tourney->catchUpReferenceUtc = -1.0;
}

void TourneyAILogic::Update() {
    const double now = scene().time().GameTime();
    while (_running && now >= _nextStepAt) {
        Step();
        // The wait is added to the due time, not to now, so a late frame makes up its steps: due
        // at 10 with waits of 2, a frame at 14.5 steps for 10, 12 and 14.
        _nextStepAt += StepWait();
        // Step may have led to Stop, whose -1 must not be overwritten with a time.
        if (_running) {
            _tourney->opponentNextStepAt = _nextStepAt;
        }
    }
    // After a long frame several checks run in a row. The first takes the whole UTC gap and moves
    // the reference, so the others measure almost nothing.
    while (_running && now >= _nextCheckAt) {
        _nextCheckAt += 1.0;
        CheckCatchUp();
    }
}

double TourneyAILogic::StepWait() {
    const auto& s = _tourney->settings;
    // The data check keeps every row's pace above 0.
    const double base = 30.0 / std::max(1, _tourney->difficultyInGame.opponentPairsInMinute);
    return static_cast<double>(
        OpponentStream(scene()).Range(static_cast<float>(base), static_cast<float>(base) + s.aiDelayRange));
}

void TourneyAILogic::Step() {
    const auto& s = _tourney->settings;
    engine::RandomStream& random = OpponentStream(scene());
    if (!random.Chance(s.aiMoveItemToHolePercent / 100.0f)) {
        return;
    }
    const auto& items = _items->items;
    // The opponent's first tray item in list order sets the group it collects; playerGroups
    // gathers the groups it must leave alone.
    const ItemRefs* itemAtHole = nullptr;
    std::set<int> playerGroups;
    for (const ItemRefs* item : items) {
        if (!itemAtHole && item->state == EnumItemState::Placed && item->usedByOpponent) {
            itemAtHole = item;
        }
        if ((item->state == EnumItemState::Placed || item->state == EnumItemState::Dragged) &&
            !item->usedByOpponent) {
            playerGroups.insert(item->groupId);
        }
    }
    std::vector<ItemRefs*> candidates;
    for (ItemRefs* item : items) {
        if (item->state == EnumItemState::None && playerGroups.count(item->groupId) == 0) {
            candidates.push_back(item);
        }
    }
    // Without a mistake only the tray item's group stays. If the box has none of it, or the player
    // holds that group, the list ends up empty and the step passes. The mistake is drawn only when
    // there is a tray item.
    if (itemAtHole && !random.Chance(s.aiMistakePercent / 100.0f)) {
        std::erase_if(candidates,
                      [group = itemAtHole->groupId](const ItemRefs* i) { return i->groupId != group; });
    }
    // Stable, so items with equal keys keep their list order and the same draws lead to the same
    // choice.
    std::stable_sort(candidates.begin(), candidates.end(), [&s](const ItemRefs* a, const ItemRefs* b) {
        return Key(a, s.aiHeightPriority) > Key(b, s.aiHeightPriority);
    });
    if (candidates.empty()) {
        return;
    }
    // Limits the draw to the best-ranked items and to those that exist: a setting of 3 with 2
    // candidates draws from 2.
    const int range = std::min(s.aiItemsPriorityRandomRange, static_cast<int>(candidates.size()));
    ItemRefs* chosen = candidates[static_cast<size_t>(random.Range(0, range))];
    // A full tray takes nothing: the step waits for a place like the player does.
    if (_items->HasFreeOpenedPlace()) {
        _items->SetItemState(chosen, EnumItemState::Placed, true, false);
    }
}

void TourneyAILogic::CheckCatchUp() {
    const double now = UtcSeconds(scene());
    const double elapsed = now - _referenceUtc;
    // Moved before the threshold test, so short gaps are dropped and do not add up over many
    // checks.
    _referenceUtc = now;
    _tourney->catchUpReferenceUtc = now;
    if (elapsed < _tourney->settings.secondsAfkForOpponentItemsMatched) {
        return;
    }
    CatchUp(CatchUpPasses(_tourney->difficultyInGame.opponentPairsInMinute, elapsed));
}

void TourneyAILogic::CatchUp(int64_t passes) {
    // A pass that does nothing leaves every later one nothing to do too (the first box item and its
    // partners stay as they are): a week away costs one short frame.
    for (int64_t i = 0; i < passes && _running; ++i) {
        if (!CatchUpPass()) {
            return;
        }
    }
}

// Matches one box item with a partner and tells CatchUp whether to go on.
bool TourneyAILogic::CatchUpPass() {
    const auto& items = _items->items;
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const ItemRefs* i) { return i->state == EnumItemState::None; });
    if (first == items.end()) {
        return false;
    }
    ItemRefs* a = *first;
    // The partner may lie in the box, in the tray or in hand, on either side; only matched items
    // are passed over.
    const auto second = std::find_if(items.begin(), items.end(), [a](const ItemRefs* i) {
        return i != a && i->groupId == a->groupId && i->state != EnumItemState::Matched;
    });
    if (second == items.end()) {
        return false;
    }
    ItemRefs* b = *second;
    _items->SetItemState(a, EnumItemState::Matched, true, false);
    _items->SetItemState(b, EnumItemState::Matched, true, false);
    _items->SetLastMatchedItems({a, b}, false);
    // Matching the pair may have ended the level, and then no further pair may be taken.
    return _levels->state == levels::EnumLevelState::Running;
}

}  // namespace game::tourney
