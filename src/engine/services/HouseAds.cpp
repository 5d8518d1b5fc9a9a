/*
 * Turns the house ad file into records and refuses bad data before an ad is ever shown. Each Read
 * takes the fields of one record and checks them as it goes; the one for the whole file runs last
 * the check that units name existing creatives, as it needs both lists. Load then hands the result
 * to CheckBuilds, which builds the frames and creatives in a temporary scene to find faults that
 * reading alone cannot see. Errors name the field at fault, with nested names joined by dots.
 */
#include "engine/services/HouseAds.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentRegistry.h"
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <set>

namespace engine {
namespace {

// Serves both directions, FromName and ToString. A format without a row here cannot be read from
// data and prints as "unknown".
constexpr std::pair<HouseAdFormat, const char*> kFormatNames[] = {
    {HouseAdFormat::Interstitial, "interstitial"},
    {HouseAdFormat::Rewarded, "rewarded"},
    {HouseAdFormat::Banner, "banner"},
};

// The upper bound is an hour unless the caller passes another, as the countdown does with its 60
// s.
void RequireSeconds(const DataReader& r, const char* key, double value, double most = 3600.0) {
    DataChecks::CheckNumber(r, r.Field(key), value, 0.0, most, DataChecks::From::Zero, " s");
}

// The player closes the ad with it: it must take a tap somewhere on the (reference) screen.
void RequireClosable(const GameObject& close, const std::string& file, const std::string& field) {
    const auto* rect = close.GetComponent<RectTransform>();
    // Without a RectTransform the empty Rect has no size, so the test below refuses it.
    const Rect r = rect ? rect->CanvasRect() : Rect{};
    const glm::vec2 centre = r.Center();
    // Tests the centre, not the edges: a button centred at (1040, 80) passes even if it hangs over
    // the side, while one centred at x 1100 fails. Written as a negated condition so that NaN
    // fails as well.
    if (!(r.Size().x > 0.0f && r.Size().y > 0.0f && centre.x >= 0.0f && centre.x <= 1080.0f &&
          centre.y >= 0.0f && centre.y <= 1920.0f)) {
        throw DataError(file, field, "must be a button of some size on the screen, or no ad could be closed");
    }
}

// Needs ads.creatives already filled. Ids must be unique because Find returns the first match,
// which would leave a second unit of that id out of reach.
void CheckUnits(const DataReader& r, const HouseAds& ads) {
    std::set<std::string> ids;
    for (size_t i = 0; i < ads.units.size(); ++i) {
        const HouseAdUnit& unit = ads.units[i];
        const std::string field = "units[" + std::to_string(i) + "]";
        if (!ids.insert(unit.id).second) {
            r.Fail(field + ".id", "repeats the unit \"" + unit.id + "\"");
        }
        for (size_t c = 0; c < unit.creatives.size(); ++c) {
            if (ads.creatives.count(unit.creatives[c]) == 0) {
                r.Fail(field + ".creatives[" + std::to_string(c) + "]",
                       "names no creative: \"" + unit.creatives[c] + "\"");
            }
        }
    }
}

// A frame must hold what the network drives on it.
void RequireFramePaths(const GameObject& root, bool fullScreen, const std::string& file,
                       const std::string& field) {
    // The order matters: the banner's count of 1 covers just the first path, the creative holder.
    const char* paths[] = {HouseAds::kCreativePath, HouseAds::kCountdownPath, HouseAds::kClosePath};
    const int count = fullScreen ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        if (!root.Find(paths[i])) {
            throw DataError(file, field, std::string("lacks the child \"") + paths[i] + "\"");
        }
    }
    // The loop has already thrown for a missing path, so Find cannot return null in the checks
    // from here on.
    if (fullScreen && !root.Find(HouseAds::kCountdownPath)->GetComponent<Label>()) {
        throw DataError(file, field + "." + HouseAds::kCountdownPath, "must be a Label");
    }
    if (fullScreen && !root.Find(HouseAds::kClosePath)->GetComponent<Button>()) {
        throw DataError(file, field + "." + HouseAds::kClosePath, "must be a Button");
    }
    if (fullScreen) {
        RequireClosable(*root.Find(HouseAds::kClosePath), file, field + "." + HouseAds::kClosePath);
    }
}

// The problem alone, without the file and field the message starts with.
std::string ProblemOf(const DataError& e) {
    // For file "house_ads.json" and field "frame", the text "house_ads.json: frame must be a node"
    // becomes "must be a node". A message that starts differently is returned whole.
    const std::string text = e.what();
    const std::string prefix = e.File() + ": " + (e.Field().empty() ? "" : e.Field() + " ");
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

}  // namespace

// On an unknown name, out keeps its value.
bool FromName(std::string_view name, HouseAdFormat& out) {
    for (const auto& [format, text] : kFormatNames) {
        if (name == text) {
            out = format;
            return true;
        }
    }
    return false;
}

const char* ToString(HouseAdFormat format) {
    for (const auto& [value, text] : kFormatNames) {
        if (value == format) {
            return text;
        }
    }
    return "unknown";
}

void Read(DataReader& r, HouseAdUnit& unit) {
    r.Required("id", unit.id);
    if (unit.id.empty()) {
        r.Fail(r.Path() + ".id", "must not be empty");
    }
    r.Required("format", unit.format);
    r.Optional("countdownSeconds", unit.countdownSeconds);
    RequireSeconds(r, "countdownSeconds", unit.countdownSeconds, HouseAdUnit::kMostCountdownSeconds);
    r.Optional("revenue", unit.revenue);
    // The negated comparison refuses NaN too, which a plain "less than 0" would let through.
    if (!(unit.revenue >= 0.0)) {
        r.Fail(r.Path() + ".revenue", "must not be negative");
    }
    r.Required("creatives", unit.creatives);
    // Shows take the creatives in turn, so there must be one to take.
    if (unit.creatives.empty()) {
        r.Fail(r.Path() + ".creatives", "must name at least one creative");
    }
}

void Read(DataReader& r, HouseAdsLive& live) {
    r.Optional("fillRate", live.fillRate);
    // Both ends are allowed: 0 fills no load and 1 fills every one. NaN fails.
    if (!(live.fillRate >= 0.0f && live.fillRate <= 1.0f)) {
        r.Fail(r.Path() + ".fillRate", "must be from 0 to 1");
    }
    r.Optional("latencySeconds", live.latencySeconds);
    RequireSeconds(r, "latencySeconds", live.latencySeconds);
    r.Optional("jitterSeconds", live.jitterSeconds);
    RequireSeconds(r, "jitterSeconds", live.jitterSeconds);
    r.Optional("consentDialogApplies", live.consentDialogApplies);
}

void Read(DataReader& r, AdConfiguration& configuration) {
    r.Optional("countryCode", configuration.countryCode);
    if (configuration.countryCode.size() != 2) {
        r.Fail(r.Path() + ".countryCode", "must be a two-letter country code");
    }
    r.Optional("consentDialogApplies", configuration.consentDialogApplies);
}

void Read(DataReader& r, HouseAds& ads) {
    r.Required("units", ads.units);
    // Has comes first because at() throws the JSON library's own exception for a missing key,
    // which would not name the field the way Fail does.
    if (!r.Has("creatives") || !r.Node().at("creatives").is_object()) {
        r.Fail("creatives", "must be an object of named creatives");
    }
    for (const auto& [name, node] : r.Node().at("creatives").items()) {
        if (!node.is_object()) {
            r.Fail("creatives." + name, "must be a layout node");
        }
        // Kept as raw JSON; whether it builds is found out later, in CheckBuilds.
        ads.creatives[name] = node;
    }
    // Both keys are checked before the at() calls below read them.
    for (const char* key : {"frame", "bannerFrame"}) {
        if (!r.Has(key) || !r.Node().at(key).is_object()) {
            r.Fail(key, "must be a layout node");
        }
    }
    ads.frame = r.Node().at("frame");
    ads.bannerFrame = r.Node().at("bannerFrame");
    r.Optional("live", ads.live);
    r.Optional("configuration", ads.configuration);
    // Last, since it compares the units with the creatives read above.
    CheckUnits(r, ads);
}

// The pointer refers into units, so it holds only while that vector is alive and unchanged. An
// unknown id gives null.
const HouseAdUnit* HouseAds::Find(std::string_view id) const {
    for (const HouseAdUnit& unit : units) {
        if (unit.id == id) {
            return &unit;
        }
    }
    return nullptr;
}

HouseAds HouseAds::Load(const DataFiles& files, Runtime& runtime) {
    HouseAds ads = files.Load<HouseAds>(kFile);
    // Reading proves only the shape of the data; this step proves that the layouts build.
    CheckBuilds(ads, runtime, kFile);
    return ads;
}

void HouseAds::CheckBuilds(const HouseAds& ads, Runtime& runtime, const std::string& file) {
    // A local scene, so the trial objects go with it when the check returns or throws.
    Scene scratch(runtime, "HouseAdsCheck");
    const auto registry = UiComponentRegistry::WithEngineComponents();
    const UiLayout layout(registry, file);
    // The full-screen frame must have all three paths, the banner frame only the creative holder.
    RequireFramePaths(layout.Build(scratch, ads.frame), true, file, "frame");
    RequireFramePaths(layout.Build(scratch, ads.bannerFrame), false, file, "bannerFrame");
    for (const auto& [name, node] : ads.creatives) {
        try {
            layout.Build(scratch, node);
        } catch (const DataError& e) {
            // Puts the creative's name in front of the inner field: a fault at "rect" in the
            // creative "gift" is reported at "creatives.gift.rect". ProblemOf strips the old file
            // and field, which the new error would otherwise repeat.
            throw DataError(file, "creatives." + name + (e.Field().empty() ? "" : "." + e.Field()),
                            ProblemOf(e));
        }
    }
}

}  // namespace engine
