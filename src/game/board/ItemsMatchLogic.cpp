/*
 * Matches items in threes and shows the match. Each frame it looks for a triple among the placed
 * items of the player and then of the opponent, and a key press can match everything at once. Both
 * ways mark the items as Matched first and then hand the triple to ItemsFeature, whose event leads
 * back here: the places are freed, and the items either vanish at once or play a timed sequence.
 * The sequence holds them through Ref, because they can be destroyed while it waits.
 */
#include "game/board/ItemsMatchLogic.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/PlaceRefs.h"

#include <algorithm>

namespace game::items {

namespace {
constexpr float kParticleLifetime = 5.0f;
}

void ItemsMatchLogic::Awake() {
    _items = scene().Find<ItemsFeature>();
}

void ItemsMatchLogic::OnEnable() {
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { OnLastMatchedItemsSet(); }));
}

void ItemsMatchLogic::OnDisable() {
    // OnEnable adds a new entry each time, so entries left here would pile up.
    _subscriptions.clear();
}

void ItemsMatchLogic::Update() {
    // The sides are searched apart, so an opponent's item never completes a player's triple. Each
    // call takes one triple at most; a further one waits for the next frame.
    TryMatchItems(false);
    TryMatchItems(true);
    MatchAllOnSpaceDown();
}

bool ItemsMatchLogic::TryMatchItems(bool forOpponent) {
    std::vector<ItemRefs*> candidates;
    for (ItemRefs* item : _items->items) {
        if (item->usedByOpponent == forOpponent && item->state == EnumItemState::Placed) {
            candidates.push_back(item);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    // Groups in the order they are first met; the biggest wins, the first met among equals.
    std::vector<std::pair<int, int>> groups;  // group id, count
    for (ItemRefs* item : candidates) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == item->groupId; });
        if (it == groups.end()) {
            groups.emplace_back(item->groupId, 1);
        } else {
            ++it->second;
        }
    }
    auto best = groups.begin();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        // Strictly greater keeps the earlier group on a tie: counts of 2, 3 and 3 choose the
        // second group.
        if (it->second > best->second) {
            best = it;
        }
    }
    std::vector<ItemRefs*> three;
    for (ItemRefs* item : candidates) {
        // Takes the first three in the order of the item list; a fourth stays Placed for a later
        // search.
        if (item->groupId == best->first && three.size() < 3) {
            three.push_back(item);
        }
    }
    // If the biggest group has fewer than three, no other group can have three.
    if (three.size() < 3) {
        return false;
    }
    // The states change before the triple is announced, so handlers of the match see the items as
    // Matched and the next search passes over them.
    for (ItemRefs* item : three) {
        _items->SetItemState(item, EnumItemState::Matched);
    }
    _items->SetLastMatchedItems(three, true);
    return true;
}

void ItemsMatchLogic::MatchAllOnSpaceDown() {
    const engine::Input& input = scene().input();
    if (!_items->settings.matchAllItemsOnSpaceDown || input.KeyboardCapturedByUi() ||
        !input.GetKeyDown(engine::Key::Space)) {
        return;
    }
    // Works on a copy, because handlers run inside the loops and a change to the feature's list
    // would break them.
    const std::vector<ItemRefs*> items = _items->items;
    auto unmatched = [](const ItemRefs* i) { return i->state != EnumItemState::Matched; };
    for (ItemRefs* first : items) {
        // Tested again for each item, since an earlier triple may have taken it. Of seven items in
        // a group, the first and the fourth start triples and the seventh finds no partners.
        if (!unmatched(first)) {
            continue;
        }
        ItemRefs* second = nullptr;
        ItemRefs* third = nullptr;
        for (ItemRefs* other : items) {
            // Neither the side nor the place matters here, so items still in the box match as
            // well.
            if (other == first || other->groupId != first->groupId || !unmatched(other)) {
                continue;
            }
            if (!second) {
                second = other;
            } else if (!third) {
                third = other;
                break;
            }
        }
        if (second && third) {
            std::vector<ItemRefs*> triple{first, second, third};
            for (ItemRefs* item : triple) {
                _items->SetItemState(item, EnumItemState::Matched);
            }
            _items->SetLastMatchedItems(triple, false);
        }
    }
}

void ItemsMatchLogic::OnLastMatchedItemsSet() {
    std::vector<ItemRefs*> matched = _items->lastMatchedItems;
    // The tray slots are free at once, so the player can place during the match. A match without
    // effects (the opponent's catch-up, match-all) frees them too: a hidden item keeping its place
    // would leave the tray full with no item to match.
    for (ItemRefs* item : matched) {
        // Both ends of the link are cleared together. A place still pointing at the item would
        // count as taken, and an item still holding a place would be flown back to it by
        // ItemsMovementLogic.
        if (item->place) {
            item->place->item = nullptr;
            item->place = nullptr;
        }
    }
    if (!_items->showMatchEffectsForLastMatchItems) {
        for (ItemRefs* item : matched) {
            item->gameObject().SetActive(false);
        }
        return;
    }
    PlayMatchSequence(std::move(matched));
}

void ItemsMatchLogic::PlayMatchSequence(std::vector<ItemRefs*> matched) {
    std::vector<engine::Ref<ItemRefs>> refs(matched.begin(), matched.end());
    const auto& effect = _items->settings.matchEffect;
    StartSequence().Wait(effect.beforeMatchDelay).Call([this, refs] {
        std::vector<ItemRefs*> alive;
        for (const auto& ref : refs) {
            if (ItemRefs* item = ref.Get()) {
                alive.push_back(item);
            }
        }
        if (alive.empty()) {
            return;  // a new level replaced them
        }
        std::stable_sort(alive.begin(), alive.end(), [](ItemRefs* a, ItemRefs* b) {
            return a->transform().Position().x < b->transform().Position().x;
        });
        const auto& e = _items->settings.matchEffect;
        // The items are sorted by x, so the index picks the left, middle or right one. It is held
        // to the last item left: index 2 with two alive becomes 1.
        const size_t anchor = std::min(static_cast<size_t>(e.placeIdToMatch), alive.size() - 1);
        const glm::vec3 matchPoint = alive[anchor]->transform().Position() + e.matchPointOffset;
        for (ItemRefs* item : alive) {
            // A flight to the tray may still be running on this transform and would pull against
            // the move.
            scene().Tweens().Kill(&item->transform());
            engine::DoMove(scene().Tweens(), item->transform(), matchPoint, e.moveToSingularityTime);
            engine::Ref<ItemRefs> ref(item);
            // Counted from the start of the move, so a delay shorter than moveToSingularityTime
            // hides the item before it arrives.
            DelayedCall(e.disableDelay, [ref] {
                if (ItemRefs* i = ref.Get()) {
                    i->gameObject().SetActive(false);
                }
            });
        }
        auto& burst = scene().CreateObject("MatchEffect");
        burst.transform().SetPosition(matchPoint + e.psOffset);
        auto& particles =
            burst.AddComponent<engine::ParticleEffect>(e.ps, static_cast<uint32_t>(alive[0]->itemId + 1));
        engine::Ref<engine::ParticleEffect> burstRef(&particles);
        DelayedCall(e.moveToSingularityTime, [burstRef] {
            if (auto* p = burstRef.Get()) {
                p->Play();
            }
        });
        DelayedCall(kParticleLifetime, [this, burstRef] {
            if (auto* p = burstRef.Get()) {
                scene().Destroy(p->gameObject());
            }
        });
    });
}

}  // namespace game::items
