#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::items {

class ItemsFeature;
class ItemRefs;

// Finds three placed items of one group and one side, matches them, and plays the match: the three
// fly together, a burst of particles, and they are gone.
class ItemsMatchLogic : public engine::Component {
public:
    // Matches at most one triple of the side's placed items; returns whether it did.
    bool TryMatchItems(bool forOpponent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MatchAllOnSpaceDown();
    void OnLastMatchedItemsSet();
    void PlayMatchSequence(std::vector<ItemRefs*> matched);

    ItemsFeature* _items = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::items
