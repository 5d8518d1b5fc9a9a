#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/EnumAdPlacementType.h"
#include "game/ads/EnumAdType.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace engine {
class AdService;
}
namespace game::levels {
class LevelsFeature;
}
namespace game::purchases {
class PurchasesFeature;
}

namespace game::ads {

// The hub of advertising and its gate: every ad request names its type and placement and passes
// here; the adapters of the two full-screen types and the banner report back through its events.
class AdsFeature : public engine::Component, public engine::Describable {
public:
    explicit AdsFeature(AdsSettings adsSettings) : settings(std::move(adsSettings)) {}

    // "hubs"/"ads": every field, whether an ad of each type is loaded, and each adapter's loading
    // (retries, the real time the next one is due) and the rewarded adapter's _giveReward.
    void Describe(engine::FieldVisitor& visitor) const override;

    // An ad of this type has finished loading.
    engine::Event<EnumAdType> OnLoaded;
    // A request passed the gate; lastAdType and lastAdPlacement already hold it.
    engine::Event<> OnTriggered;
    // Right after OnTriggered: the adapter of lastAdType shows its ad now.
    engine::Event<> OnShow;
    // True: the ad is on screen; false: it failed to display (no OnWatched follows).
    engine::Event<bool> OnDisplayed;
    // The ad was closed: always true for an interstitial, true for a rewarded ad whose reward was
    // earned. Raised once per shown ad.
    engine::Event<bool> OnWatched;
    engine::Event<> OnShowBanner;
    engine::Event<> OnHideBanner;

    AdsSettings settings;
    bool lastAdClicked = false;
    int adClickedTimes = 0;
    // Local wall-clock ticks (set backs undone: Clock::TrustedLocalNow) at the end of the last ad whose
    // rule updates it; 0 at every launch. The gate itself moves a value after now back to now (hence
    // mutable).
    mutable int64_t lastAdTicks = 0;
    EnumAdType lastAdType = EnumAdType::None;
    EnumAdPlacementType lastAdPlacement = EnumAdPlacementType::None;
    int rewardedWatchedTimes = 0;
    int adWatchedTimes = 0;
    // An ad passed the gate and has not ended yet (closed, or failed to display). The level countdown
    // holds while it is set, for both types, and the gate refuses every other request.
    bool _paused = false;

    // The no-ads product is in the purchases' product list and bought.
    bool NoAdsBought() const;
    // The ad service holds a ready ad of this type (None: false).
    bool AdLoaded(EnumAdType type) const;
    // The gate proper, not looking at whether an ad is loaded: the first rule of the type's list that
    // holds the placement; the no-ads purchase (interstitials only); its minLevel against the player
    // level; its cooldown since lastAdTicks, on the clock with its set backs undone. No rule, or an ad
    // on screen: refused.
    bool AdCanBeShownIfLoaded(EnumAdType type, EnumAdPlacementType placement) const;
    // AdLoaded, and then the gate.
    bool AdReady(EnumAdType type, EnumAdPlacementType placement) const;
    // The one way to ask for an ad. Refused: nothing is recorded or raised. Passed: lastAdType and
    // lastAdPlacement are set, then OnTriggered and OnShow are raised.
    void TryShowAd(EnumAdType type, EnumAdPlacementType placement);
    void ShowBanner() { OnShowBanner.Raise(); }
    void HideBanner() { OnHideBanner.Raise(); }

    // For the adapters. The ad unit of each type on this platform: the desktop uses the Android units.
    const std::string& UnitIdOf(EnumAdType type) const;
    const std::string& BannerUnitId() const { return settings.bannerIdAndroid; }
    // An ad of this adapter's type ended: when the rule of lastAdPlacement in this type's list updates
    // the clock, lastAdTicks becomes now.
    void UpdateLastAdTicks(EnumAdType adapterType);
    int64_t NowTicks() const;
    engine::AdService& Service() const;
    purchases::PurchasesFeature* Purchases() const { return _purchases; }

protected:
    void Awake() override;

private:
    enum class Refusal { None, NoRule, AdOnScreen, NoAds, MinLevel, Cooldown };
    Refusal Check(EnumAdType type, EnumAdPlacementType placement) const;
    void ReportMissingRule(EnumAdType type, EnumAdPlacementType placement) const;
    void DescribeAdapters(engine::FieldVisitor& visitor) const;

    purchases::PurchasesFeature* _purchases = nullptr;
    // The player level is one more than the levels completed; without a level hub, a first launch's.
    levels::LevelsFeature* _levels = nullptr;
    // Each placement without a rule is logged once, not on every poll of the gate.
    mutable std::set<std::pair<EnumAdType, EnumAdPlacementType>> _reportedMissingRules;
};

}  // namespace game::ads
