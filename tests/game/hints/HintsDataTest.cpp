/*
 * Checks the reading of the hint settings: the shipped file must load, and a file with one fault
 * must be refused with an error that names the file and the field. The faulty files are made from
 * the shipped one by changing or removing a single field, so that field is the one the error has
 * to name.
 */
#include "engine/core/DataReader.h"
#include "game/hints/HintsSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace game::testing {
namespace {

// Reads the file again on each call, so a test may change its copy freely. Parsing throws if the
// file is missing or is not valid JSON.
nlohmann::json ShippedHints() {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "hints.json");
    return nlohmann::json::parse(in);
}

}  // namespace

struct BadHintsCase {
    const char* name;
    const char* field;
    nlohmann::json value;  // null: the field is removed
};

class HintsDataTest : public ::testing::TestWithParam<BadHintsCase> {};

TEST(HintsData, TheShippedFileLoads) {
    hints::HintsSettings s;
    engine::DataReader::ReadValue(ShippedHints(), "", s, "hints.json");
    // The same two limits that the ZeroShakeWait and LevelZero rows break: the wait must be above
    // zero and the first level at least 1.
    EXPECT_GT(s.hintShakeDisabledDuration, 0.0f);
    EXPECT_GE(s.firstLevelWithHints, 1);
}

TEST_P(HintsDataTest, ABadFieldStopsTheStartNamingTheFileAndTheField) {
    auto json = ShippedHints();
    // Null stands for removal, so a row cannot test a field that is present with the value null.
    if (GetParam().value.is_null()) {
        json.erase(GetParam().field);
    } else {
        json[GetParam().field] = GetParam().value;
    }
    hints::HintsSettings s;
    try {
        engine::DataReader::ReadValue(json, "", s, "hints.json");
        // Reached when the bad value was read without an error. FAIL returns from the test and
        // throws nothing, so the handler below does not swallow it.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "hints.json");
        EXPECT_EQ(e.Field(), GetParam().field);
    }
}

// Zero is a fault for the shake wait and for the first level, while the other number rows use
// negative values. The last rows cover an unknown ease name, a missing field and text in place of
// a number.
INSTANTIATE_TEST_SUITE_P(
    Faults, HintsDataTest,
    ::testing::Values(BadHintsCase{"ZeroShakeWait", "hintShakeDisabledDuration", 0.0},
                      BadHintsCase{"NegativeShakeWait", "hintShakeDisabledDuration", -1.0},
                      BadHintsCase{"NegativeCost", "hintsCostInCoins", -5},
                      BadHintsCase{"NegativeAdReward", "additionalHintsForAds", -1},
                      BadHintsCase{"NegativePurchase", "additionalHintsForPurchase", -1},
                      BadHintsCase{"NegativeStartAmount", "hintsAmountAtGameStart", -3},
                      BadHintsCase{"NegativeCooldown", "hintsDisabledTimeAfterUse", -0.5},
                      BadHintsCase{"NegativeShakeDuration", "hintShakeDuration", -1.0},
                      BadHintsCase{"NegativeFirstWait", "hintShakeDelay", -1.0},
                      BadHintsCase{"NegativeVibrato", "hintShakeVibrato", -1},
                      BadHintsCase{"LevelZero", "firstLevelWithHints", 0},
                      BadHintsCase{"UnknownEase", "hintShakeEase", "Wobbly"},
                      BadHintsCase{"MissingCost", "hintsCostInCoins", nullptr},
                      BadHintsCase{"TextForANumber", "hintShakePower", "strong"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace game::testing
