#pragma once

#include "game/ads/AdTriggerSettings.h"
#include "game/ads/EnumAdType.h"

#include <string>
#include <vector>

namespace engine {
class DataReader;
}

namespace game::ads {

// The ads' authored settings (data/ads.json): ad unit ids, the service key, the gate's rules and the
// adapters' timing.
struct AdsSettings {
    // Seconds of real time before a failed load is tried again; consecutive failures wait longer, up to
    // reloadAdDelayMax.
    float reloadAdDelayAfterLoadFailed = 5.0f;
    float reloadAdDelayMax = 60.0f;
    std::string bannerIdAndroid;
    std::string bannerIdIOS;
    std::string interstitialIdAndroid;
    std::string interstitialIdIOS;
    std::vector<AdTriggerSettings> interstitialTriggers;
    std::string rewardedIdAndroid;
    std::string rewardedIdIOS;
    // Never logged.
    std::string sdkKey;
    std::vector<AdTriggerSettings> rewardedTriggers;
    bool showDebugger = false;
    // Answers of a development run without the ad service; this game has none, so they only travel.
    bool interstitialLoaded = false;
    bool rewardedAdLoaded = false;
    // Seconds of real time a closed rewarded ad waits for a reward that the network reports late.
    float rewardGraceSeconds = 2.0f;

    // The rules of one ad type.
    const std::vector<AdTriggerSettings>& TriggersOf(EnumAdType type) const {
        return type == EnumAdType::Interstitial ? interstitialTriggers : rewardedTriggers;
    }
};

void Read(engine::DataReader& r, AdsSettings& s);

// The placements some part of the game asks with, per type: each must have a rule.
const std::vector<EnumAdPlacementType>& AskedPlacements(EnumAdType type);

}  // namespace game::ads
