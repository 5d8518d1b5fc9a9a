#pragma once

#include "engine/services/AdService.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFiles;
class DataReader;
class Runtime;

enum class HouseAdFormat { Interstitial = 0, Rewarded = 1, Banner = 2 };

bool FromName(std::string_view name, HouseAdFormat& out);
const char* ToString(HouseAdFormat format);

// One ad unit of our own network: what it shows and for how long before it may be closed (an
// interstitial) or pays its reward (a rewarded ad).
struct HouseAdUnit {
    // An ad holds the player no longer than a minute before it may be closed.
    static constexpr double kMostCountdownSeconds = 60.0;

    std::string id;
    HouseAdFormat format = HouseAdFormat::Interstitial;
    double countdownSeconds = 5.0;
    // In US dollars, reported with each shown ad.
    double revenue = 0.01;
    // Names of creatives; each show takes the next one in turn.
    std::vector<std::string> creatives;
};

// How the network behaves when it runs live (the window): not every load fills, and loads take a
// varying time.
struct HouseAdsLive {
    float fillRate = 0.9f;
    double latencySeconds = 0.4;
    double jitterSeconds = 0.8;
    // Whether consent rules apply to the user of a live run (the window asks), in place of the
    // configuration's, which the driver, the bot and the tests see.
    bool consentDialogApplies = false;
};

// The units and creatives of the house ad network (house_ads.json). A creative and the frame around
// it are UI kit layout nodes; the frame holds the paths kCreativePath, kCountdownPath, kClosePath.
struct HouseAds {
    static constexpr const char* kFile = "house_ads.json";
    static constexpr const char* kCreativePath = "Creative";
    static constexpr const char* kCountdownPath = "Countdown";
    static constexpr const char* kClosePath = "CloseBtn";

    std::vector<HouseAdUnit> units;
    std::map<std::string, nlohmann::json> creatives;
    // The full-screen frame: a node whose children are the creative holder, the countdown label and
    // the close button.
    nlohmann::json frame;
    // The strip a banner shows in, at the bottom of the screen, with a kCreativePath child.
    nlohmann::json bannerFrame;
    HouseAdsLive live;
    // What the network tells the game about the user when it initialises (the country code of ad
    // revenue reports; whether consent rules apply).
    AdConfiguration configuration{"US", false};

    const HouseAdUnit* Find(std::string_view id) const;

    // Reads and checks the file; every creative and frame is built once on a scratch scene of the
    // runtime, so a creative that does not build stops the start. Throws DataError naming the field.
    static HouseAds Load(const DataFiles& files, Runtime& runtime);
    // The same check on a record already read.
    static void CheckBuilds(const HouseAds& ads, Runtime& runtime, const std::string& file);
};

void Read(DataReader& r, HouseAdUnit& unit);
void Read(DataReader& r, HouseAdsLive& live);
void Read(DataReader& r, HouseAds& ads);
void Read(DataReader& r, AdConfiguration& configuration);

}  // namespace engine
