#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemRefs;
class ItemsFeature;
}  // namespace game::items

namespace game::tourney {

class TourneyFeature;

// The simulated opponent of a tourney level. It takes an item out of the box at timed steps (game
// time, each wait carrying the previous one's overshoot), preferring its own tray item's group,
// never a group the player holds in the tray or in hand, and higher, farther items; and once a
// second of game time it checks the wall clock (UTC) for time the game was held up (the
// background, a stopped clock), for which it matches pairs straight from the box at its pace. It
// draws from the opponent stream only, runs from a tourney level's items being set until the state
// leaves Running, and never calls the match logic or changes the scores itself.
class TourneyAILogic : public engine::Component {
public:
    // The passes a catch-up of `elapsed` real seconds makes at `pairsInMinute`: rounded to the
    // nearest, halves to even; none for a clock set back.
    static int64_t CatchUpPasses(int pairsInMinute, double elapsed);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryStartAI();
    void TryDisableAI();
    void Stop();
    void Step();
    double StepWait();
    void CheckCatchUp();
    void CatchUp(int64_t passes);
    bool CatchUpPass();

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    TourneyFeature* _tourney = nullptr;
    bool _running = false;
    double _nextStepAt = 0.0;
    double _nextCheckAt = 0.0;
    double _referenceUtc = 0.0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
