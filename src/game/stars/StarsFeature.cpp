/*
 * Holds the stars state and announces its changes. The setters write their fields first and raise
 * the event last, so a listener reads the new values, and it may call another setter from inside
 * its handler. Sums and differences are worked out in 64 bits and clamped before they go back to
 * int.
 */
#include "game/stars/StarsFeature.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::stars {

StarsFeature::StarsFeature(StarsSettings settings_, StarsViewRefs starsView,
                           StarsMultiplierViewRefs multiplierView, ClaimStarsViewRefs claimView,
                           ClaimStarsRouletteViewRefs rouletteView)
    : settings(std::move(settings_)),
      starsMultiplierViewRefs(multiplierView),
      starsViewRefs(std::move(starsView)),
      claimStarsViewRefs(claimView),
      claimStarsRouletteViewRefs(rouletteView) {}

int StarsFeature::SaturatedSum(int a, int b) {
    // Widening one operand makes the whole sum 64-bit: 2147483647 + 1 gives 2147483648, which is
    // then clamped to 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void StarsFeature::SetStarsEnabled(bool newStarsEnabled) {
    starsEnabled = newStarsEnabled;
    OnStarsEnabledSet.Raise();
}

void StarsFeature::SetStarsMultiplierEnabled(bool newStarsMultiplierEnabled) {
    starsMultiplierEnabled = newStarsMultiplierEnabled;
    OnStarsMultiplierEnabledSet.Raise();
}

void StarsFeature::SetStars(int newStars) {
    // Taken before starsCount is overwritten: going from 12 to 0 records -12.
    const int64_t delta = int64_t{newStars} - starsCount;
    lastStarsCountDelta = static_cast<int>(
        std::clamp<int64_t>(delta, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    starsCount = newStars;
    OnStarsSet.Raise();
}

void StarsFeature::AddStars(int delta) {
    // This is the amount asked for, so near the int limit it can be larger than the real rise of
    // starsCount.
    lastStarsCountDelta = delta;
    starsCount = SaturatedSum(starsCount, delta);
    OnStarsSet.Raise();
}

void StarsFeature::SetStarsMultiplier(int newMultiplier) {
    // Compares with the old multiplier, so it must precede the assignment. Going from 2 to 3 gives
    // 100; setting 3 again gives 0.
    starsMultiplierProgress = newMultiplier > starsMultiplier ? 100.0f : 0.0f;
    starsMultiplier = newMultiplier;
    maxStarsMultiplierReachedAtLevel = std::max(maxStarsMultiplierReachedAtLevel, newMultiplier);
    OnStarsMultiplierSet.Raise();
}

void StarsFeature::AddStarsMultiplier(int delta) {
    SetStarsMultiplier(SaturatedSum(starsMultiplier, delta));
}

void StarsFeature::SetStarsToClaim(int newStarsToClaim) {
    // Cleared directly, without OnStarsClaimPendingSet; listeners of the claim event already see
    // the flag down.
    starsClaimPending = false;
    starsToClaim = newStarsToClaim;
    OnStarsToClaimSet.Raise();
}

void StarsFeature::SetStarsClaimPending(bool pending) {
    starsClaimPending = pending;
    OnStarsClaimPendingSet.Raise();
}

}  // namespace game::stars
