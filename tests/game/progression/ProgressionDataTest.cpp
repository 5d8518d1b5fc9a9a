/*
 * Checks that faulty progression data, or a chest view missing from the layout, is refused with a
 * DataError naming the file and the field at fault. The data tests take the shipped JSON, spoil
 * one place in it and read the result into the settings; the last test spoils the loaded UI tree
 * and tries to start a session. Because the rest of the data stays as shipped, the error can be
 * pinned to the change. The cases address rows by index, so reordering the shipped lists changes
 * what they touch.
 */
#include "engine/core/DataReader.h"
#include "engine/core/Runtime.h"
#include "engine/services/DebugConsole.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "game/GameSession.h"
#include "game/frame/GameData.h"
#include "game/progression/ProgressionSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace game::testing {
namespace {

// Parses the file anew at each call, so a test can change its copy without affecting another. A
// missing or malformed file throws from the parse.
nlohmann::json ShippedProgression() {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "progression.json");
    return nlohmann::json::parse(in);
}

// The pointer says where the value is changed, the field where the fault is reported, and they can
// differ. NoStarsRow renames row 0 to "Levels", but the error names row 1, where that chest then
// appears a second time.
struct BadProgressionCase {
    const char* name;
    const char* pointer;   // the JSON pointer of the value changed
    nlohmann::json value;  // null: removed
    const char* field;     // the field the start names
};

class ProgressionDataTest : public ::testing::TestWithParam<BadProgressionCase> {};

TEST(ProgressionData, TheShippedFileLoads) {
    progression::ProgressionSettings s;
    engine::DataReader::ReadValue(ShippedProgression(), "", s, "progression.json");
    // The counts follow the shipped file: adding or removing a row there means changing them here.
    EXPECT_EQ(s.chests.chestSettingsList.size(), 2u);
    EXPECT_EQ(s.collectStuffEffect.stuffs.size(), 10u);
}

TEST_P(ProgressionDataTest, ABadValueStopsTheStartNamingTheFileAndTheField) {
    auto json = ShippedProgression();
    const nlohmann::json::json_pointer pointer(GetParam().pointer);
    if (GetParam().value.is_null()) {
        // An element is erased through its parent, and the two kinds of parent take different
        // keys: an array a number, an object a name. So "/chests/chestSettingsList/1" becomes
        // index 1, while "/playerLevel" is erased by name from the root.
        auto& parent = json.at(pointer.parent_pointer());
        if (parent.is_array()) {
            parent.erase(std::stoul(pointer.back()));
        } else {
            parent.erase(pointer.back());
        }
    } else if (GetParam().value.is_string() && GetParam().value == "NaN") {
        // JSON text cannot write this value, so the table holds the word "NaN" as a marker and the
        // real number is put in here.
        json[pointer] = std::nan("");
    } else {
        json[pointer] = GetParam().value;
    }
    progression::ProgressionSettings s;
    // Caught by hand instead of with a throw assertion, because the file and the field in the
    // error are what is being tested. An error of another type escapes the catch and fails the
    // test as well.
    try {
        engine::DataReader::ReadValue(json, "", s, "progression.json");
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "progression.json");
        EXPECT_EQ(e.Field(), GetParam().field) << e.what();
    }
}

// A fault that concerns several values is reported on what holds them: setting one end of
// fillAmountRange to 1.5 names the whole range, and removing a row names the list.
// ShakeShorterThanFade gives a value that is bad only in relation to another setting, the fade
// time. Ranges written as {0.8, 0.2} become JSON arrays.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgressionDataTest,
    ::testing::Values(
        BadProgressionCase{"NegativeExperienceDelay", "/playerLevel/addExperienceDelay", -0.5,
                           "playerLevel.addExperienceDelay"},
        BadProgressionCase{"NanFillSpeed", "/playerLevel/experienceFillSpeed", "NaN",
                           "playerLevel.experienceFillSpeed"},
        BadProgressionCase{"NegativeFillSpeed", "/playerLevel/experienceFillSpeed", -1,
                           "playerLevel.experienceFillSpeed"},
        BadProgressionCase{"BadgeFillBeyondOne", "/playerLevel/fillAmountRange/1", 1.5,
                           "playerLevel.fillAmountRange"},
        BadProgressionCase{"NoPlayerLevel", "/playerLevel", nullptr, "playerLevel"},
        BadProgressionCase{"NoStarsRow", "/chests/chestSettingsList/0/chest", "Levels",
                           "chests.chestSettingsList[1].chest"},
        BadProgressionCase{"NoLevelsRow", "/chests/chestSettingsList/1", nullptr, "chests.chestSettingsList"},
        BadProgressionCase{"NoneRow", "/chests/chestSettingsList/1/chest", "None",
                           "chests.chestSettingsList[1].chest"},
        BadProgressionCase{"ZeroMaxProgress", "/chests/chestSettingsList/0/maxProgress", 0,
                           "chests.chestSettingsList[0].maxProgress"},
        BadProgressionCase{"NegativeMaxProgress", "/chests/chestSettingsList/1/maxProgress", -4,
                           "chests.chestSettingsList[1].maxProgress"},
        BadProgressionCase{"NegativeCoins", "/chests/chestSettingsList/0/coinsReward", -1,
                           "chests.chestSettingsList[0].coinsReward"},
        BadProgressionCase{"NegativeLives", "/chests/chestSettingsList/1/livesReward", -1,
                           "chests.chestSettingsList[1].livesReward"},
        BadProgressionCase{"NegativeDelay", "/chests/delayBeforeCollectVisualStars", -0.5,
                           "chests.delayBeforeCollectVisualStars"},
        BadProgressionCase{"NanDelay", "/chests/delayBeforeCollectVisualStars", "NaN",
                           "chests.delayBeforeCollectVisualStars"},
        BadProgressionCase{
            "FillBeyondTheBar", "/chests/fillImageWidthRange", {0.1, 1.5}, "chests.fillImageWidthRange"},
        BadProgressionCase{
            "FillBelowZero", "/chests/fillImageWidthRange", {-0.1, 1.0}, "chests.fillImageWidthRange"},
        BadProgressionCase{
            "FillFalling", "/chests/fillImageWidthRange", {0.8, 0.2}, "chests.fillImageWidthRange"},
        BadProgressionCase{"ShakeShorterThanFade", "/rewardView/closedShakeScaleTime", 0.1,
                           "rewardView.closedShakeScaleTime"},
        BadProgressionCase{"NegativeFade", "/rewardView/chestFadeTime", -1, "rewardView.chestFadeTime"},
        BadProgressionCase{"NegativeMoveTime", "/collectStuffEffect/moveTime", -0.2,
                           "collectStuffEffect.moveTime"},
        BadProgressionCase{"ZeroObjectsPerStuff", "/collectStuffEffect/stuffs/0/objectsPerStuff", 0,
                           "collectStuffEffect.stuffs[0].objectsPerStuff"},
        BadProgressionCase{"NegativeObjectsPerStuff", "/collectStuffEffect/stuffs/2/objectsPerStuff", -1,
                           "collectStuffEffect.stuffs[2].objectsPerStuff"},
        BadProgressionCase{"RepeatedKind", "/collectStuffEffect/stuffs/1/type", "CoinsAtLobby",
                           "collectStuffEffect.stuffs[1].type"},
        BadProgressionCase{"KindWithoutSettings", "/collectStuffEffect/stuffs/4", nullptr,
                           "collectStuffEffect.stuffs"},
        BadProgressionCase{"NoMaxObjects", "/collectStuffEffect/maxObjects", 0,
                           "collectStuffEffect.maxObjects"},
        BadProgressionCase{"TemplateNotANode", "/collectStuffEffect/stuffs/0/iconTemplate", 5,
                           "collectStuffEffect.stuffs[0].iconTemplate"}),
    [](const auto& p) { return std::string(p.param.name); });

// The all-zero reward row and the repeated row, which the table above cannot write with one change.
TEST(ProgressionData, ARowThatGivesNothingOrRepeatsAChestIsRefused) {
    struct Case {
        nlohmann::json row;
        const char* field;
    };
    // A list of pairs that each begin with a string becomes a JSON object. The first row has a
    // valid chest and maximum but three zero rewards, so the row as a whole is blamed; the second
    // gives coins, but repeats the Stars chest of the row before it, so its chest field is blamed.
    const Case cases[] = {
        {{{"chest", "Levels"},
          {"coinsReward", 0},
          {"hintsReward", 0},
          {"livesReward", 0},
          {"maxProgress", 5}},
         "chests.chestSettingsList[1]"},
        {{{"chest", "Stars"}, {"coinsReward", 5}, {"hintsReward", 0}, {"livesReward", 0}, {"maxProgress", 5}},
         "chests.chestSettingsList[1].chest"},
    };
    for (const Case& c : cases) {
        auto json = ShippedProgression();
        json["chests"]["chestSettingsList"][1] = c.row;
        progression::ProgressionSettings s;
        try {
            engine::DataReader::ReadValue(json, "", s, "progression.json");
            // Records the failure without leaving the test, so the remaining row is still tried.
            ADD_FAILURE() << "accepted " << c.row.dump();
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.Field(), c.field) << e.what();
        }
    }
}

// A chest view missing from the UI stops the start naming its path.
TEST(ProgressionData, AMissingChestViewStopsTheStartNamingIt) {
    // The layout is changed in memory after loading, so the shipped files stay untouched.
    GameData data = GameData::Load(engine::DataFiles(TT_DATA_DIR));
    // Remove the levels chest's collect sign from the layout.
    std::function<bool(nlohmann::json&)> drop = [&drop](nlohmann::json& node) {
        // A node without children ends this branch. The check also has to come first because
        // indexing a missing key on a mutable JSON object would insert it.
        if (!node.contains("children")) {
            return false;
        }
        auto& children = node["children"];
        for (auto it = children.begin(); it != children.end(); ++it) {
            if ((*it)["name"] == "LevelsChest") {
                auto& inner = (*it)["children"];
                for (auto c = inner.begin(); c != inner.end(); ++c) {
                    if ((*c)["name"] == "Collect") {
                        inner.erase(c);
                        // Erasing invalidates the iterators of this list, so the search returns at
                        // once, and the true passed up through the callers stops their loops as
                        // well.
                        return true;
                    }
                }
            }
            // Goes depth first into each child, including a LevelsChest that had no Collect
            // directly below it.
            if (drop(*it)) {
                return true;
            }
        }
        return false;
    };
    // Guards the test itself: if the layout names change and nothing is removed, it fails here and
    // not later with a misleading message about the start.
    ASSERT_TRUE(drop(data.ui["game"]));
    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    // The runtime is given just the address, so the store has to outlive the session, which exists
    // only inside the try block.
    runtime.store = &store;
    try {
        // The error is expected from the constructor, before a single frame is stepped. The data
        // is moved in and must not be used afterwards.
        GameSession session(runtime, std::move(data));
        FAIL() << "the game started without the chest's collect sign";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "ui.json");
        // The field is the full scene path of the missing node, not just its name, which tells
        // this Collect from one under another chest.
        EXPECT_EQ(e.Field(), "Canvas/Lobby/Pages/Content/MainMenu/Chests/LevelsChest/Collect");
    }
}

}  // namespace
}  // namespace game::testing
