#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/stars/ClaimStarsRouletteViewRefs.h"
#include "game/stars/ClaimStarsViewRefs.h"
#include "game/stars/StarsMultiplierViewRefs.h"
#include "game/stars/StarsSettings.h"
#include "game/stars/StarsViewRefs.h"

namespace game::stars {

// The hub of stars: the stars gathered in the current level (starsCount, stored), the multiplier
// that quick matches raise, and the stars of the last completed level that were claimed. Every
// setter assigns and raises its event, also when nothing changed. Additions saturate at the int
// range instead of wrapping.
class StarsFeature : public engine::Component, public engine::Describable {
public:
    StarsFeature(StarsSettings settings, StarsViewRefs starsView, StarsMultiplierViewRefs multiplierView,
                 ClaimStarsViewRefs claimView, ClaimStarsRouletteViewRefs rouletteView);

    // "hubs"/"stars": every field, the flying stars, the multiplier's holds and the claim views'
    // state (open, claimed, the arrow's angle and multiplier).
    void Describe(engine::FieldVisitor& visitor) const override;

    StarsSettings settings;
    StarsMultiplierViewRefs starsMultiplierViewRefs;
    StarsViewRefs starsViewRefs;
    ClaimStarsViewRefs claimStarsViewRefs;
    ClaimStarsRouletteViewRefs claimStarsRouletteViewRefs;
    bool starsEnabled = false;
    bool starsMultiplierEnabled = false;
    int starsCount = 0;
    // 0 until the first level state change after launch (it is not stored), then at least 1.
    int starsMultiplier = 0;
    int maxStarsMultiplierReachedAtLevel = 0;
    int lastStarsCountDelta = 0;
    float starsMultiplierProgress = 0.0f;  // 0 to 100
    bool multiplierProgressDecreaseStopped = false;
    int starsVisibleCount = 0;
    int starsToClaim = 0;
    // A claim view is open: a relaunch claims starsCount once (stored).
    bool starsClaimPending = false;

    // starsCount and lastStarsCountDelta changed.
    engine::Event<> OnStarsSet;
    engine::Event<> OnStarsEnabledSet;
    engine::Event<> OnStarsMultiplierEnabledSet;
    engine::Event<> OnStarsMultiplierSet;
    // Stars of a completed level were claimed: starsToClaim holds how many.
    engine::Event<> OnStarsToClaimSet;
    // starsClaimPending was written.
    engine::Event<> OnStarsClaimPendingSet;
    // A flying star set off; the argument is its index within its burst, from 0.
    engine::Event<int> OnStarSpawn;

    void SetStarsEnabled(bool newStarsEnabled);
    void SetStarsMultiplierEnabled(bool newStarsMultiplierEnabled);
    // lastStarsCountDelta = newStars - starsCount, starsCount = newStars, OnStarsSet.
    void SetStars(int newStars);
    // lastStarsCountDelta = delta, starsCount += delta (saturating), OnStarsSet.
    void AddStars(int delta);
    // The progress becomes 100 when the multiplier rises, else 0; the level's highest multiplier
    // follows; OnStarsMultiplierSet.
    void SetStarsMultiplier(int newMultiplier);
    void AddStarsMultiplier(int delta);
    // Claims: clears starsClaimPending, assigns starsToClaim, raises OnStarsToClaimSet.
    void SetStarsToClaim(int newStarsToClaim);
    void SetStarsClaimPending(bool pending);

    // a + b held within the int range.
    static int SaturatedSum(int a, int b);
};

}  // namespace game::stars
