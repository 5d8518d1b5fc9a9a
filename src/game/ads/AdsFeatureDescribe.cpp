/*
 * Writes the ad hub's state into a dump as nested objects under "hubs" and "ads". Settings come
 * first, then the counters and the last ad, then what the service answers at that moment, then the
 * state of the two full-screen adapters. The lambdas capture by reference, so the visitor has to
 * run each one before the call that takes it returns.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/InterstitialAdsLogic.h"
#include "game/ads/RewardedAdsLogic.h"

namespace game::ads {
namespace {

void DescribeTriggers(engine::FieldVisitor& visitor, std::string_view name,
                      const std::vector<AdTriggerSettings>& triggers) {
    visitor.List(name, [&] {
        for (const AdTriggerSettings& t : triggers) {
            // Elements of a list are given an empty name, here and for the placements.
            visitor.Object("", [&] {
                visitor.List("placements", [&] {
                    for (EnumAdPlacementType p : t.placements) {
                        // Written by name, so a reader of the dump needs no table of enum values.
                        visitor.String("", ToString(p));
                    }
                });
                visitor.Float("cooldown", t.cooldown);
                visitor.Bool("updatesLastAdTicks", t.updatesLastAdTicks);
                visitor.Int("minLevel", t.minLevel);
            });
        }
    });
}

// The key stays out: the dump is shared with bug reports.
void DescribeSettings(engine::FieldVisitor& visitor, const AdsSettings& s) {
    visitor.Object("settings", [&] {
        visitor.Float("reloadAdDelayAfterLoadFailed", s.reloadAdDelayAfterLoadFailed);
        visitor.Float("reloadAdDelayMax", s.reloadAdDelayMax);
        visitor.String("bannerIdAndroid", s.bannerIdAndroid);
        visitor.String("bannerIdIOS", s.bannerIdIOS);
        visitor.String("interstitialIdAndroid", s.interstitialIdAndroid);
        visitor.String("interstitialIdIOS", s.interstitialIdIOS);
        DescribeTriggers(visitor, "interstitialTriggers", s.interstitialTriggers);
        visitor.String("rewardedIdAndroid", s.rewardedIdAndroid);
        visitor.String("rewardedIdIOS", s.rewardedIdIOS);
        DescribeTriggers(visitor, "rewardedTriggers", s.rewardedTriggers);
        visitor.Bool("showDebugger", s.showDebugger);
        visitor.Bool("interstitialLoaded", s.interstitialLoaded);
        visitor.Bool("rewardedAdLoaded", s.rewardedAdLoaded);
        visitor.Float("rewardGraceSeconds", s.rewardGraceSeconds);
    });
}

}  // namespace

void AdsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("ads", [&] {
            DescribeSettings(visitor, settings);
            visitor.Bool("lastAdClicked", lastAdClicked);
            visitor.Int("adClickedTimes", adClickedTimes);
            // Raw ticks of the local clock, which AdsFeature::Check divides by 10,000,000 before
            // comparing with a cooldown.
            visitor.Int("lastAdTicks", lastAdTicks);
            visitor.String("lastAdType", ToString(lastAdType));
            visitor.String("lastAdPlacement", ToString(lastAdPlacement));
            visitor.Int("rewardedWatchedTimes", rewardedWatchedTimes);
            visitor.Int("adWatchedTimes", adWatchedTimes);
            visitor.Bool("_paused", _paused);
            // Asked from the service while the dump is written, so it can differ from
            // interstitialLoaded and rewardedAdLoaded above, which only repeat the settings.
            visitor.Object("AdLoaded", [&] {
                visitor.Bool("Interstitial", AdLoaded(EnumAdType::Interstitial));
                visitor.Bool("Rewarded", AdLoaded(EnumAdType::Rewarded));
            });
            DescribeAdapters(visitor);
        });
    });
}

// An adapter that is not in the scene leaves its object out altogether, so a missing key means no
// component, while an idle adapter still writes its state.
void AdsFeature::DescribeAdapters(engine::FieldVisitor& visitor) const {
    if (auto* interstitial = scene().Find<InterstitialAdsLogic>()) {
        visitor.Object("interstitialAdapter", [&] { interstitial->DescribeState(visitor); });
    }
    if (auto* rewarded = scene().Find<RewardedAdsLogic>()) {
        visitor.Object("rewardedAdapter", [&] { rewarded->DescribeState(visitor); });
    }
}

}  // namespace game::ads
