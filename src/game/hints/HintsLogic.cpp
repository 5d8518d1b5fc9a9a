/*
 * Spends a hint by moving one to three items of one group from the box into the tray. A click
 * passes MayAct, the count checks and the cooldown; then OrderedByGroupCount ranks the tray's
 * items, ItemsToTake turns the ranking into a number k, and SendToTray places exactly k items.
 * When a check fails on the way, nothing moves and no hint is spent. The counts live in
 * HintsFeature, while the cooldown is kept here and ended by Update.
 */
#include "game/hints/HintsLogic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/hints/HintTray.h"
#include "game/hints/HintsFeature.h"

#include <algorithm>

namespace game::hints {
namespace {

using items::EnumItemState;
using items::ItemRefs;

// Game time is a sum of float frame lengths: a due time counts as reached this close to it.
constexpr double kDueSlack = 1e-6;

}  // namespace

void HintsLogic::Awake() {
    _hints = scene().Find<HintsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void HintsLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { Init(); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { ResetHintsUsedAtLevel(); }));
    if (auto* btn = _hints->hintsAtLevelViewRefs.btn) {
        _subscriptions.push_back(btn->OnClick.Subscribe([this] { TryUseHint(); }));
    }
}

void HintsLogic::OnDisable() {
    _subscriptions.clear();
}

void HintsLogic::Update() {
    // The due time is absolute: with an end at 12.0, a game time of 11.9999995 already counts,
    // because the slack lifts it to 12.0000005.
    if (_hintsDisabled && scene().time().GameTime() + kDueSlack >= _cooldownEndsAt) {
        _hintsDisabled = false;
    }
}

bool HintsLogic::MayAct() const {
    return _levels->state == levels::EnumLevelState::Running && scene().time().Scale() > 0.0f &&
           !_items->catchDisabled && !_hints->isGetMoreHintsViewActive;
}

void HintsLogic::TryUseHint() {
    if (!MayAct()) {
        return;
    }
    // Both counts must be empty before the offer opens. With 3 hints owned but 0 shown, the click
    // neither opens the offer nor spends a hint. This test comes before the cooldown test, so the
    // offer can open while the button rests.
    if (_hints->visibleHintsCount < 1 && _hints->hintsCount < 1) {
        _hints->SetGetMoreHintsViewActive(true);
        return;
    }
    if (_hintsDisabled || _hints->visibleHintsCount < 1) {
        return;
    }
    std::vector<ItemRefs*> box;
    std::copy_if(_items->items.begin(), _items->items.end(), std::back_inserter(box),
                 [](const ItemRefs* i) { return i->state == EnumItemState::None; });
    if (box.empty()) {
        return;
    }
    // Starts only once the box is known to hold an item, so a click on an empty box costs no
    // waiting time; the returns below leave the cooldown running.
    StartCooldown();
    const HintTray tray(*_levels);
    const auto ordered = OrderedByGroupCount(tray);
    const int k = ItemsToTake(ordered);
    // All k items must fit: an empty tray asks for 3, so with 2 free places nothing moves. The
    // last free place is used only if HasGroupOf(2) holds.
    if (tray.FreePlaces() < k || (tray.FreePlaces() == 1 && !tray.HasGroupOf(2))) {
        return;
    }
    // An empty tray gives no group to finish, so the first box item, in the order of
    // _items->items, picks it.
    const int target = ordered.empty() ? box.front()->groupId : ordered.front()->groupId;
    std::vector<ItemRefs*> taken;
    for (ItemRefs* item : box) {
        if (item->groupId == target && static_cast<int>(taken.size()) < k) {
            taken.push_back(item);
        }
    }
    // Fewer than k left (the opponent took them, or a triple waits in the tray with none in the
    // box): the taken items could not match, so nothing moves and the hint is kept.
    if (static_cast<int>(taken.size()) < k) {
        return;
    }
    SendToTray(taken);
    // Raised before AddHintsCount, so whatever that call sets off already reads the new number.
    _hints->hintsUsedAtLevel = HintsFeature::SaturatingAdd(_hints->hintsUsedAtLevel, 1);
    _hints->AddHintsCount(-1, true);
}

void HintsLogic::StartCooldown() {
    _hintsDisabled = true;
    _cooldownEndsAt = scene().time().GameTime() + _hints->settings.hintsDisabledTimeAfterUse;
}

std::vector<ItemRefs*> HintsLogic::OrderedByGroupCount(const HintTray& tray) {
    std::vector<ItemRefs*> ordered = tray.PlayerItems();
    std::stable_sort(ordered.begin(), ordered.end(), [&tray](const ItemRefs* a, const ItemRefs* b) {
        return tray.CountOf(a->groupId) > tray.CountOf(b->groupId);
    });
    return ordered;
}

// Reads only the first two entries, so it depends on the ranking. A tray of A, B, B is ranked B,
// B, A and gives 1; a tray of A, B keeps its order and gives 2.
int HintsLogic::ItemsToTake(const std::vector<ItemRefs*>& ordered) {
    if (ordered.empty()) {
        return 3;
    }
    if (ordered.size() == 1) {
        return 2;
    }
    return ordered[0]->groupId == ordered[1]->groupId ? 1 : 2;
}

// Walks its own list of pointers, not _items->items, while the states change.
void HintsLogic::SendToTray(const std::vector<ItemRefs*>& taken) {
    for (ItemRefs* item : taken) {
        if (item == _items->selectedItem) {
            // Under the finger: the grow of the selection must not fight the scale into the tray.
            scene().Tweens().Kill(item->toScale);
        }
        _items->SetItemState(item, EnumItemState::Placed, false, true);
    }
}

// Adds the grant to the count already in the hub instead of replacing it: 2 loaded hints and a
// grant of 3 make 5. The shown count is set last so that it includes the grant.
void HintsLogic::Init() {
    if (_levels->sessionsCount == 1) {
        _hints->hintsCount =
            HintsFeature::SaturatingAdd(_hints->hintsCount, _hints->settings.hintsAmountAtGameStart);
    }
    _hints->visibleHintsCount = _hints->hintsCount;
}

void HintsLogic::ResetHintsUsedAtLevel() {
    // A continued level keeps its count, since it is still the same attempt.
    if (_levels->state == levels::EnumLevelState::Running && !_levels->isLevelContinued) {
        _hints->hintsUsedAtLevel = 0;
    }
}

void HintsLogic::Describe(engine::FieldVisitor& visitor) const {
    // Game time may pass the end before Update clears the flag, so the difference is held at 0 or
    // above.
    const double left = _hintsDisabled ? std::max(0.0, _cooldownEndsAt - scene().time().GameTime()) : 0.0;
    visitor.Object("hubs", [&] {
        visitor.Object("hints", [&] {
            visitor.Object("cooldown", [&] {
                visitor.Bool("hintsDisabled", _hintsDisabled);
                visitor.Float("secondsLeft", left);
            });
        });
    });
}

}  // namespace game::hints
