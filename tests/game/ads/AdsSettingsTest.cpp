/*
 * Reads ad settings from JSON and checks both the accepted built-in data and the errors for
 * damaged copies. Valid settings must give a rule to each placement the game asks for, and lookup
 * takes the first matching rule in a list. For the bad cases, the built-in JSON is parsed, one
 * edit is applied, and reading it must throw a DataError naming the file and the field. A new
 * check on the settings can be covered by adding a row to the table.
 */
#include "engine/core/DataReader.h"
#include "game/ads/AdsSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace game::ads {
namespace {

// Parses the file anew on each call, so a case can edit its copy without touching the others.
nlohmann::json BuiltIn() {
    return engine::DataReader::ParseFile(std::string(TT_DATA_DIR) + "/ads.json");
}

AdsSettings ReadSettings(const nlohmann::json& node) {
    AdsSettings settings;
    // The empty path marks the root, so error fields start at the top-level name, as in
    // "rewardedTriggers[0].cooldown".
    engine::DataReader::ReadValue(node, "", settings, "ads.json");
    return settings;
}

TEST(AdsSettingsTest, TheBuiltInSettingsGiveEveryAskedPlacementARule) {
    const AdsSettings s = ReadSettings(BuiltIn());
    for (EnumAdType type : {EnumAdType::Interstitial, EnumAdType::Rewarded}) {
        // Walks the list of placements the game asks for, not those in the file, so a placement
        // added in code without a rule in the data fails here.
        for (EnumAdPlacementType placement : AskedPlacements(type)) {
            EXPECT_NE(FindTrigger(s.TriggersOf(type), placement), nullptr) << ToString(placement);
        }
    }
    EXPECT_GT(s.reloadAdDelayAfterLoadFailed, 0.0f);
    // The cap may equal the delay but not lie below it; the table of bad settings holds the
    // opposite case.
    EXPECT_GE(s.reloadAdDelayMax, s.reloadAdDelayAfterLoadFailed);
}

TEST(AdsSettingsTest, TheFirstRuleInListOrderGovernsAPlacement) {
    std::vector<AdTriggerSettings> rules = {
        {{EnumAdPlacementType::Hints}, 1.0f, true, 0},
        {{EnumAdPlacementType::Lives, EnumAdPlacementType::Hints}, 2.0f, true, 0}};
    // Hints stands in both rules and takes 1 from the first. Lives is in the second alone and
    // takes 2, and Time is in neither, so its lookup gives null.
    EXPECT_EQ(FindTrigger(rules, EnumAdPlacementType::Hints)->cooldown, 1.0f);
    EXPECT_EQ(FindTrigger(rules, EnumAdPlacementType::Lives)->cooldown, 2.0f);
    EXPECT_EQ(FindTrigger(rules, EnumAdPlacementType::Time), nullptr);
}

// A single damage to the built-in settings and the field the error must name.
struct BadSettingsCase {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    const char* field;
};

class BadAdsSettingsTest : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadAdsSettingsTest, StopTheStartNamingFileAndField) {
    nlohmann::json node = BuiltIn();
    // The edits address rules by index, so they rely on the built-in file having at least one
    // rewarded and two interstitial rules.
    GetParam().edit(node);
    try {
        ReadSettings(node);
        // Returns from the test without throwing, so the handler below deals with nothing but the
        // reader's error.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "ads.json");
        EXPECT_EQ(e.Field(), GetParam().field) << e.what();
    }
}

// Drops a placement from every rule of a list.
std::function<void(nlohmann::json&)> Without(const char* list, const char* placement) {
    // Copies the two pointers, not the text. That holds here because the callers pass string
    // literals, which live as long as the program.
    return [=](nlohmann::json& n) {
        for (auto& rule : n[list]) {
            auto& placements = rule["placements"];
            // Removes repeated entries as well, and leaves the rule in place even if its list
            // becomes empty.
            placements.erase(std::remove(placements.begin(), placements.end(), placement), placements.end());
        }
    };
}

// A placement left without a rule is reported at the whole list, since no single rule is at fault,
// while a bad value is reported at its own index. The names become test names, so they must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Data, BadAdsSettingsTest,
    ::testing::Values(
        BadSettingsCase{"AnAskedRewardedPlacementWithoutARule",
                        Without("rewardedTriggers", "AdditionalPlace"), "rewardedTriggers"},
        BadSettingsCase{"AnAskedInterstitialPlacementWithoutARule",
                        Without("interstitialTriggers", "GameStart"), "interstitialTriggers"},
        BadSettingsCase{"ANegativeCooldown",
                        [](nlohmann::json& n) { n["rewardedTriggers"][0]["cooldown"] = -1.0; },
                        "rewardedTriggers[0].cooldown"},
        BadSettingsCase{"ACooldownThatIsNoNumber",
                        [](nlohmann::json& n) { n["interstitialTriggers"][1]["cooldown"] = "NaN"; },
                        "interstitialTriggers[1].cooldown"},
        BadSettingsCase{"AnUnknownPlacementName",
                        [](nlohmann::json& n) { n["rewardedTriggers"][0]["placements"][0] = "Bonus"; },
                        "rewardedTriggers[0].placements[0]"},
        BadSettingsCase{"AnUnknownPlacementNumber",
                        [](nlohmann::json& n) { n["rewardedTriggers"][0]["placements"][0] = 99; },
                        "rewardedTriggers[0].placements[0]"},
        BadSettingsCase{"AZeroReloadDelay",
                        [](nlohmann::json& n) { n["reloadAdDelayAfterLoadFailed"] = 0.0; },
                        "reloadAdDelayAfterLoadFailed"},
        BadSettingsCase{"ANegativeReloadDelay",
                        [](nlohmann::json& n) { n["reloadAdDelayAfterLoadFailed"] = -2.0; },
                        "reloadAdDelayAfterLoadFailed"},
        BadSettingsCase{"AReloadCapBelowTheDelay",
                        [](nlohmann::json& n) {
                            // Both values are set, so the case does not depend on the built-in
                            // numbers: a delay of 10 is valid alone, and the cap of 5 below it is
                            // what gets named.
                            n["reloadAdDelayAfterLoadFailed"] = 10.0;
                            n["reloadAdDelayMax"] = 5.0;
                        },
                        "reloadAdDelayMax"},
        BadSettingsCase{"ANegativeRewardGrace", [](nlohmann::json& n) { n["rewardGraceSeconds"] = -0.5; },
                        "rewardGraceSeconds"},
        BadSettingsCase{"AnEmptyRewardedUnit", [](nlohmann::json& n) { n["rewardedIdAndroid"] = ""; },
                        "rewardedIdAndroid"},
        BadSettingsCase{"AMissingInterstitialUnit",
                        [](nlohmann::json& n) { n.erase("interstitialIdAndroid"); },
                        "interstitialIdAndroid"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game::ads
