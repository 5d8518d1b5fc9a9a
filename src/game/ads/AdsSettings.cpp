/*
 * Reads the ads' settings from the authored data and checks that the adapters and the gate can
 * work with them. The fields are filled first and then checked together: the two retry delays, the
 * Android unit ids, and a rule for each placement the game asks with. Those placements are listed
 * here in code, so a request with a new placement is covered by the check only once it is added to
 * the list of its type.
 */
#include "game/ads/AdsSettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

namespace game::ads {
namespace {

using P = EnumAdPlacementType;

void RequireUnitId(const engine::DataReader& r, const char* field, const std::string& id) {
    if (id.empty()) {
        r.Fail(field, "names no ad unit");
    }
}

// Walks the placements asked with, not the rules authored, so a rule for a placement outside the
// list is accepted. An interstitial list without a GameStart rule, for example, fails under
// interstitialTriggers.
void RequireRulesForAskedPlacements(const engine::DataReader& r, const AdsSettings& s, EnumAdType type) {
    const char* field = type == EnumAdType::Interstitial ? "interstitialTriggers" : "rewardedTriggers";
    for (EnumAdPlacementType placement : AskedPlacements(type)) {
        if (!FindTrigger(s.TriggersOf(type), placement)) {
            r.Fail(field, std::string("has no rule for the placement ") + ToString(placement) +
                              ", which the game asks with");
        }
    }
}

}  // namespace

// The lists are built at the first call and live until the program ends, so the returned reference
// stays valid. Tourney and ProgressBarReward stand in both lists and so need a rule under each
// type.
const std::vector<EnumAdPlacementType>& AskedPlacements(EnumAdType type) {
    static const std::vector<EnumAdPlacementType> kInterstitial = {
        P::PauseHidden, P::Tourney, P::ProgressBarReward, P::LevelComplete, P::GameStart};
    static const std::vector<EnumAdPlacementType> kRewarded = {P::Hints,
                                                               P::Lives,
                                                               P::Time,
                                                               P::StarsMultiply,
                                                               P::AdditionalCoins,
                                                               P::Tourney,
                                                               P::ProgressBarReward,
                                                               P::NoMorePlaces,
                                                               P::AdditionalPlace};
    static const std::vector<EnumAdPlacementType> kNone;
    switch (type) {
        case EnumAdType::Interstitial:
            return kInterstitial;
        case EnumAdType::Rewarded:
            return kRewarded;
        case EnumAdType::None:
            break;
    }
    // None, or a number outside the enum, gets the empty list and so demands no rules.
    return kNone;
}

void Read(engine::DataReader& r, AdsSettings& s) {
    using engine::DataChecks;
    // A zero delay would retry a failing load every frame.
    DataChecks::Seconds(r, "reloadAdDelayAfterLoadFailed", s.reloadAdDelayAfterLoadFailed,
                        DataChecks::kMostWaitSeconds, DataChecks::From::AboveZero);
    // The comparison further down also keeps this one above zero, because the first delay must be.
    DataChecks::Seconds(r, "reloadAdDelayMax", s.reloadAdDelayMax, DataChecks::kMostWaitSeconds);
    r.Required("bannerIdAndroid", s.bannerIdAndroid);
    r.Required("bannerIdIOS", s.bannerIdIOS);
    r.Required("interstitialIdAndroid", s.interstitialIdAndroid);
    r.Required("interstitialIdIOS", s.interstitialIdIOS);
    r.Required("interstitialTriggers", s.interstitialTriggers);
    r.Required("rewardedIdAndroid", s.rewardedIdAndroid);
    r.Required("rewardedIdIOS", s.rewardedIdIOS);
    r.Required("sdkKey", s.sdkKey);
    r.Required("rewardedTriggers", s.rewardedTriggers);
    r.Required("showDebugger", s.showDebugger);
    r.Optional("interstitialLoaded", s.interstitialLoaded);
    r.Optional("rewardedAdLoaded", s.rewardedAdLoaded);
    // The player waits on a late reward after closing the ad.
    DataChecks::Seconds(r, "rewardGraceSeconds", s.rewardGraceSeconds, DataChecks::kMostEffectSeconds);

    // Needs both delays read. Equal values pass; a first delay of 5 with a maximum of 3 fails,
    // since the limit would lie below the first wait.
    if (s.reloadAdDelayMax < s.reloadAdDelayAfterLoadFailed) {
        r.Fail("reloadAdDelayMax", "must not be below reloadAdDelayAfterLoadFailed");
    }
    // The desktop shows the Android units (the phone ids are authored for the phones).
    RequireUnitId(r, "bannerIdAndroid", s.bannerIdAndroid);
    RequireUnitId(r, "interstitialIdAndroid", s.interstitialIdAndroid);
    RequireUnitId(r, "rewardedIdAndroid", s.rewardedIdAndroid);
    // Both trigger lists must be filled by now, as the check searches them in s.
    RequireRulesForAskedPlacements(r, s, EnumAdType::Interstitial);
    RequireRulesForAskedPlacements(r, s, EnumAdType::Rewarded);
}

}  // namespace game::ads
