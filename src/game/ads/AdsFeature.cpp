/*
 * Decides whether an ad may be shown and announces the request through events. AdReady joins two
 * questions: whether the ad service has the ad loaded, and whether Check finds no reason to refuse
 * it. TryShowAd asks both again, records the type and placement, sets _paused and raises
 * OnTriggered, then OnShow. UpdateLastAdTicks later uses the recorded placement to decide whether
 * the cooldown restarts.
 */
#include "game/ads/AdsFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/services/AdService.h"
#include "game/board/LevelsFeature.h"
#include "game/purchases/PurchasesFeature.h"

#include <algorithm>

namespace game::ads {

void AdsFeature::Awake() {
    _purchases = scene().Find<purchases::PurchasesFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

engine::AdService& AdsFeature::Service() const {
    return scene().runtime().services.Ads();
}

int64_t AdsFeature::NowTicks() const {
    // Cooldowns count on the clock with its set backs undone: a clock set back and forward again
    // makes no ad ready sooner than an untouched clock would.
    return scene().clock().TrustedLocalNow().ticks;
}

// Any type but Interstitial gets the rewarded id, None included; AdLoaded sorts None out before it
// asks for an id.
const std::string& AdsFeature::UnitIdOf(EnumAdType type) const {
    return type == EnumAdType::Interstitial ? settings.interstitialIdAndroid : settings.rewardedIdAndroid;
}

bool AdsFeature::NoAdsBought() const {
    if (!_purchases) {
        return false;
    }
    const auto& products = *_purchases->products;
    return std::any_of(products.begin(), products.end(), [](const ProductLocalData& p) {
        return p.type == purchases::PurchasesFeature::kNoAdsProductType && p.bought;
    });
}

bool AdsFeature::AdLoaded(EnumAdType type) const {
    switch (type) {
        case EnumAdType::Interstitial:
            return Service().IsInterstitialReady(UnitIdOf(type));
        case EnumAdType::Rewarded:
            return Service().IsRewardedReady(UnitIdOf(type));
        case EnumAdType::None:
            break;
    }
    return false;
}

// Returns the first reason that applies, so the order of the tests decides which refusal a caller
// sees. Although const, it can move lastAdTicks back and record a missing rule.
AdsFeature::Refusal AdsFeature::Check(EnumAdType type, EnumAdPlacementType placement) const {
    const AdTriggerSettings* rule = FindTrigger(settings.TriggersOf(type), placement);
    if (!rule) {
        ReportMissingRule(type, placement);
        return Refusal::NoRule;
    }
    // A second request would overwrite lastAdPlacement, and the ad on screen would pay its offer.
    if (_paused) {
        return Refusal::AdOnScreen;
    }
    // The purchase holds back interstitials; rewarded ads pass this test.
    if (type == EnumAdType::Interstitial && NoAdsBought()) {
        return Refusal::NoAds;
    }
    // The level being played is one above those completed: with minLevel 3, two completed levels
    // are enough. The saturating sum keeps a huge count from wrapping to a negative level.
    const int playerLevel = engine::SaturatingAdd(_levels ? _levels->completeLevelsCount : 0, 1);
    if (playerLevel < rule->minLevel) {
        return Refusal::MinLevel;
    }
    const int64_t now = NowTicks();
    if (now < lastAdTicks) {
        // The trusted clock never falls behind an ad's end it read; a later end was set by hand, and
        // would hold every ad back until then.
        engine::Log::Info("Ads: the last ad ended after now; the cooldown restarts now");
        // The elapsed time is now 0, so a rule with a positive cooldown refuses and one with none
        // still passes.
        lastAdTicks = now;
    }
    // A tick is 100 nanoseconds, so 250,000,000 ticks make 25 seconds: enough for a cooldown of
    // 25, not for 30. The subtraction stays in 64-bit integers because a float would lose seconds
    // on full tick counts.
    const float elapsed = static_cast<float>(now - lastAdTicks) / 10'000'000.0f;
    return elapsed >= rule->cooldown ? Refusal::None : Refusal::Cooldown;
}

void AdsFeature::ReportMissingRule(EnumAdType type, EnumAdPlacementType placement) const {
    // The insert succeeds once per pair of type and placement, so a button that keeps asking does
    // not flood the log.
    if (_reportedMissingRules.insert({type, placement}).second) {
        engine::Log::Error("Ads: no {} rule holds the placement {}; its ads are refused", ToString(type),
                           ToString(placement));
    }
}

bool AdsFeature::AdCanBeShownIfLoaded(EnumAdType type, EnumAdPlacementType placement) const {
    return Check(type, placement) == Refusal::None;
}

bool AdsFeature::AdReady(EnumAdType type, EnumAdPlacementType placement) const {
    return AdLoaded(type) && AdCanBeShownIfLoaded(type, placement);
}

void AdsFeature::TryShowAd(EnumAdType type, EnumAdPlacementType placement) {
    if (!AdLoaded(type)) {
        return;
    }
    const Refusal refusal = Check(type, placement);
    if (refusal == Refusal::AdOnScreen) {
        engine::Log::Info("Ads: {} at {} refused: an ad is on screen", ToString(type), ToString(placement));
    }
    if (refusal != Refusal::None) {
        return;
    }
    // Both are stored before the events go out, so handlers can read which ad is meant.
    lastAdType = type;
    lastAdPlacement = placement;
    _paused = true;
    OnTriggered.Raise();
    OnShow.Raise();
}

void AdsFeature::UpdateLastAdTicks(EnumAdType adapterType) {
    // The rule is sought among the triggers of adapterType but for the placement last shown; if
    // none of them holds it, the clock stays as it is.
    const AdTriggerSettings* rule = FindTrigger(settings.TriggersOf(adapterType), lastAdPlacement);
    if (rule && rule->updatesLastAdTicks) {
        lastAdTicks = NowTicks();
    }
}

}  // namespace game::ads
