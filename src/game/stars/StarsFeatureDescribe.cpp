/*
 * Writes the state of the stars into a visitor as one nested tree. The hub's own fields come
 * first, then values held by the logic components, which are looked up in the scene on every call.
 * A component that is not found gives default values instead of dropping its keys, so the shape of
 * the tree stays the same.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/stars/ClaimStarsRouletteViewLogic.h"
#include "game/stars/ClaimStarsViewLogic.h"
#include "game/stars/StarsFeature.h"
#include "game/stars/StarsMultiplierLogic.h"
#include "game/stars/StarsViewLogic.h"

namespace game::stars {
namespace {

// The null check sits inside the list callback, so without the view the list is still written,
// only empty.
void DescribeFlyingStars(engine::FieldVisitor& visitor, const StarsViewLogic* view) {
    visitor.List("flyingStars", [&] {
        if (!view) {
            return;
        }
        for (const engine::GameObject* star : view->StarsInFlight()) {
            visitor.Object({}, [&] {
                visitor.Vec3("position", star->transform().LocalPosition());
                // Only the x scale is written, so a star scaled unevenly would show just that
                // axis.
                visitor.Float("scale", star->transform().LocalScale().x);
            });
        }
    });
}

// Takes either pointer as null. Both views get their object even when disabled, and "enabled"
// tells which of them is in use.
void DescribeClaim(engine::FieldVisitor& visitor, const ClaimStarsViewLogic* plain,
                   const ClaimStarsRouletteViewLogic* roulette) {
    visitor.Object("claimStarsView", [&] {
        // The pointer is tested before the call, so a missing component reads as false.
        visitor.Bool("enabled", plain && plain->enabled());
        visitor.Bool("open", plain && plain->IsOpen());
    });
    visitor.Object("claimStarsRouletteView", [&] {
        visitor.Bool("enabled", roulette && roulette->enabled());
        visitor.Bool("open", roulette && roulette->IsOpen());
        visitor.Bool("_starsClaimed", roulette && roulette->StarsClaimed());
        visitor.Bool("_starsMultiplied", roulette && roulette->StarsMultiplied());
        visitor.Bool("swinging", roulette && roulette->Swinging());
        visitor.Float("arrowAngle", roulette ? roulette->ArrowAngle() : 0.0);
        // The fallback is 1, the factor that leaves a star count unchanged, while the angle falls
        // back to 0.
        visitor.Int("multiplier", roulette ? roulette->CurrentMultiplier() : 1);
    });
}

}  // namespace

void StarsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("stars", [&] {
            visitor.Bool("starsEnabled", starsEnabled);
            visitor.Bool("starsMultiplierEnabled", starsMultiplierEnabled);
            visitor.Int("starsCount", starsCount);
            visitor.Int("starsMultiplier", starsMultiplier);
            visitor.Int("maxStarsMultiplierReachedAtLevel", maxStarsMultiplierReachedAtLevel);
            visitor.Int("lastStarsCountDelta", lastStarsCountDelta);
            visitor.Float("starsMultiplierProgress", starsMultiplierProgress);
            visitor.Bool("multiplierProgressDecreaseStopped", multiplierProgressDecreaseStopped);
            visitor.Int("starsVisibleCount", starsVisibleCount);
            visitor.Int("starsToClaim", starsToClaim);
            visitor.Bool("starsClaimPending", starsClaimPending);
            // The holds are counted by the multiplier logic and not by this hub, so the number is
            // asked for here and is 0 without that component.
            const auto* multiplier = scene().Find<StarsMultiplierLogic>();
            visitor.Int("multiplierHoldsRunning", multiplier ? multiplier->HoldsRunning() : 0);
            // Called inside the "stars" object, so the flying stars and the claim views are nested
            // beside the hub's fields.
            DescribeFlyingStars(visitor, scene().Find<StarsViewLogic>());
            DescribeClaim(visitor, scene().Find<ClaimStarsViewLogic>(),
                          scene().Find<ClaimStarsRouletteViewLogic>());
        });
    });
}

}  // namespace game::stars
