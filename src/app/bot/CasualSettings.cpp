/*
 * Loads the casual player's settings from a data file and works out the mean time before a tap
 * from them. Load reads the file into a BotFile, whose Read requires the "casual" record, and the
 * Read for CasualSettings then fills and checks its fields. Range checks look at the value after
 * the read, whether it came from the file or was there before.
 */
#include "app/bot/CasualSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace app {
namespace {

// The limit is cut to a whole number in the message, so `max` should be one: 5.0 shows as 5.
void ReadSeconds(engine::DataReader& reader, const char* key, double& out, double max) {
    reader.Optional(key, out);
    if (out < 0.0 || out > max) {
        // An empty path leaves the key alone; with the path "casual" and the key "spread" the name
        // is "casual.spread".
        reader.Fail(reader.Path().empty() ? key : reader.Path() + "." + key,
                    "must be between 0 and " + std::to_string(static_cast<int>(max)));
    }
}

void ReadShare(engine::DataReader& reader, const char* key, double& out) {
    reader.Optional(key, out);
    if (out < 0.0 || out > 1.0) {
        reader.Fail(reader.Path().empty() ? key : reader.Path() + "." + key, "must be between 0 and 1");
    }
}

// Must list the same names as Read below: a setting added there alone would be refused as unknown.
constexpr std::array<std::string_view, 8> kFields = {
    "reactionSeconds", "motorSeconds", "choiceSecondsPerBit", "searchSecondsPerItem",
    "spread",          "worseTapRate", "adsPerLevel",         "coinsShareForPrice"};

// A field the policy does not know is a typo whose value would silently be the default.
void RefuseUnknownFields(const engine::DataReader& reader) {
    for (const auto& [key, value] : reader.Node().items()) {
        // rfind from position 0 tests just the start of the key, so names like "_note" are let
        // through.
        if (std::find(kFields.begin(), kFields.end(), key) == kFields.end() && key.rfind("_", 0) != 0) {
            reader.Fail(reader.Path().empty() ? key : reader.Path() + "." + key,
                        "is not a setting of the bot");
        }
    }
}

struct BotFile {
    CasualSettings casual;
};

void Read(engine::DataReader& reader, BotFile& file) {
    if (!reader.Node().is_object()) {
        reader.Fail("must be an object");
    }
    reader.Required("casual", file.casual);
}

}  // namespace

// With the defaults, 7 items give 0.25 + 0.3 + 0.15 * 3 + 0.025 * 7 = 1.175 seconds; zero or a
// negative count gives 0.55.
double CasualSettings::MeanSecondsBeforeTap(int itemsInView) const {
    const double n = std::max(0, itemsInView);
    return reactionSeconds + motorSeconds + choiceSecondsPerBit * std::log2(n + 1.0) +
           searchSecondsPerItem * n;
}

CasualSettings CasualSettings::Load(const engine::DataFiles& files, const std::string& file) {
    return engine::DataReader::LoadFile<BotFile>(files.Resolve(file)).casual;
}

void Read(engine::DataReader& reader, CasualSettings& settings) {
    if (!reader.Node().is_object()) {
        reader.Fail("must be an object");
    }
    // Comes before the values, so a misspelt name is reported ahead of any range error.
    RefuseUnknownFields(reader);
    ReadSeconds(reader, "reactionSeconds", settings.reactionSeconds, 5.0);
    ReadSeconds(reader, "motorSeconds", settings.motorSeconds, 5.0);
    ReadSeconds(reader, "choiceSecondsPerBit", settings.choiceSecondsPerBit, 5.0);
    ReadSeconds(reader, "searchSecondsPerItem", settings.searchSecondsPerItem, 5.0);
    ReadSeconds(reader, "spread", settings.spread, 2.0);
    ReadShare(reader, "worseTapRate", settings.worseTapRate);
    reader.Optional("adsPerLevel", settings.adsPerLevel);
    if (settings.adsPerLevel < 0 || settings.adsPerLevel > 100) {
        reader.Fail(reader.Path().empty() ? "adsPerLevel" : reader.Path() + ".adsPerLevel",
                    "must be between 0 and 100");
    }
    ReadShare(reader, "coinsShareForPrice", settings.coinsShareForPrice);
}

}  // namespace app
