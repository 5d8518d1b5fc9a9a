// The level timer's authored settings are checked with the rest of the data before anything starts.
#include "engine/core/DataReader.h"
#include "engine/store/TempFolder.h"
#include "game/frame/GameData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace game {
namespace {

// One row of the table: the fields are a JSON object laid over valid defaults, so a rejected row
// has a single bad value and the error can name only that field.
struct TimerDataCase {
    const char* name;
    const char* fields;    // replaces the defaults below
    const char* badField;  // null: accepted
};

class TimerSettingsTest : public ::testing::TestWithParam<TimerDataCase> {};

TEST_P(TimerSettingsTest, BadTimerDataStopsTheStartNamingFileAndField) {
    const TimerDataCase& c = GetParam();
    // A complete set of accepted values; the "Authored" case overlays nothing and loads exactly
    // these.
    nlohmann::json timer = {{"additionalTimeAmountFromAd", 30},
                            {"additionalTimeAmountFromPurchase", 30},
                            {"additionalTimeCost", 100},
                            {"delayBeforeStartTimer", 1.0},
                            {"secondsPerItemPair", 6.0}};
    // The update overwrites matching keys and keeps the others. A null is stored as a value and
    // doesn't remove its key, so "MissingField" writes "secondsPerItemPair": null to the file.
    timer.update(nlohmann::json::parse(c.fields));
    engine::test::TempFolder overlay;
    std::ofstream(overlay.Path() / "timer.json") << timer.dump();
    // Kept outside the try so that the checks below can tell a rejection from an accepted load; it
    // stays empty when nothing is thrown.
    std::optional<engine::DataError> error;
    try {
        // The loaded data is dropped, as only the throw matters. For "OverADay", 150 items make 75
        // pairs, and 75 * 1152.5 = 86437.5 s passes the 86400 s of a day.
        GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
    } catch (const engine::DataError& e) {
        error = e;
    }
    // An error must be present exactly when the case names a bad field. Being fatal, this check
    // also guarantees that badField isn't null where it is compared below.
    ASSERT_EQ(!error, c.badField == nullptr) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->File(), "timer.json");
        EXPECT_EQ(error->Field(), c.badField) << error->what();
    }
}

// The largest built-in level has 150 items: 1152 s per pair gives it exactly a day.
INSTANTIATE_TEST_SUITE_P(
    Clock, TimerSettingsTest,
    ::testing::Values(
        TimerDataCase{"Authored", "{}", nullptr},
        TimerDataCase{"NoDelay", R"({"delayBeforeStartTimer":0})", nullptr},
        TimerDataCase{"ADayForTheLargestLevel", R"({"secondsPerItemPair":1152})", nullptr},
        TimerDataCase{"OverADay", R"({"secondsPerItemPair":1152.5})", "secondsPerItemPair"},
        TimerDataCase{"ZeroPerPair", R"({"secondsPerItemPair":0})", "secondsPerItemPair"},
        TimerDataCase{"NegativePerPair", R"({"secondsPerItemPair":-2})", "secondsPerItemPair"},
        TimerDataCase{"NegativeDelay", R"({"delayBeforeStartTimer":-0.5})", "delayBeforeStartTimer"},
        TimerDataCase{"NegativeAdAmount", R"({"additionalTimeAmountFromAd":-1})",
                      "additionalTimeAmountFromAd"},
        TimerDataCase{"NegativePurchaseAmount", R"({"additionalTimeAmountFromPurchase":-30})",
                      "additionalTimeAmountFromPurchase"},
        TimerDataCase{"NoAdAmount", R"({"additionalTimeAmountFromAd":0})", "additionalTimeAmountFromAd"},
        TimerDataCase{"NoPurchaseAmount", R"({"additionalTimeAmountFromPurchase":0})",
                      "additionalTimeAmountFromPurchase"},
        TimerDataCase{"OneSecondBought", R"({"additionalTimeAmountFromPurchase":1})", nullptr},
        TimerDataCase{"NegativePrice", R"({"additionalTimeCost":-100})", "additionalTimeCost"},
        TimerDataCase{"FreeContinuation", R"({"additionalTimeCost":0})", nullptr},
        TimerDataCase{"MissingField", R"({"secondsPerItemPair":null})", "secondsPerItemPair"}),
    [](const ::testing::TestParamInfo<TimerDataCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
