/*
 * Feeds SoakChecker input that must pass and input that must not, and checks that a failure names
 * the expected invariant at the expected step. The frame tests run a real short game once, keep
 * its state dumps as JSON, and copy and edit a dump before Read turns it into the SoakFrame the
 * checker takes. The level, record and memory tests need no played frames and call LevelStateSet,
 * Saved and LevelEnded directly. The checker carries state from call to call, so the order of
 * calls within a test matters, and cases that must not affect each other get their own checker.
 */
#include "app/bot/SoakChecker.h"

#include "app/bot/BotTestData.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/frame/SaveAndLoadDataFeature.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFrames = 12;
// Frames 0 to 5 run clean first. A fault reported two frames late is due at frame 8, still inside
// the 12 frames.
constexpr int kPlantedAt = 6;

// The frames of a real level in play: the tutorial's first level of the small levels, two items of
// one group tapped into the tray, then one dump per frame. Captured once: a real game takes a while.
const std::vector<Json>& PlayedFrames() {
    // A function-local static runs its lambda on the first call only, so the tests of one process
    // share these dumps and must copy a dump before editing it.
    static const std::vector<Json> frames = [] {
        engine::Log::SetConsoleEnabled(false);
        ScenarioRunner runner(SmallLevels(3));
        runner.Start();
        runner.Settle();
        auto& items = runner.Session().Scene().Find<game::items::ItemsFeature>()->items;
        int tapped = 0;
        for (game::items::ItemRefs* item : items) {
            // The count is tested before TapItem, so no third tap is made, and a tap that returns
            // false does not use up one of the two.
            if (item->groupId == items.front()->groupId && tapped < 2 && runner.Session().TapItem(*item)) {
                ++tapped;
            }
        }
        std::vector<Json> captured;
        for (int i = 0; i < kFrames; ++i) {
            // The step comes before the capture, so the first dump already shows the game one step
            // after the taps.
            runner.Session().Step();
            captured.push_back(StateDump::Capture(runner.Session().Scenes(), runner.Session().Runtime(), {}));
        }
        engine::Log::SetConsoleEnabled(true);
        return captured;
    }();
    return frames;
}

// Passes each top-level section on under its own key, in the dump's order, which ordered_json
// preserves.
SoakFrame Read(const Json& dump) {
    SoakFrame frame;
    for (const auto& [key, value] : dump.items()) {
        frame.Json(key, value);
    }
    return frame;
}

// Returns a reference into the dump, so the caller's edit lands in that frame. The first match
// wins, and having none throws rather than letting a fault be planted nowhere.
Json& ItemWithState(Json& dump, const char* state) {
    for (Json& item : dump["items"]["list"]) {
        if (item["state"] == state) {
            return item;
        }
    }
    throw std::runtime_error(std::string("no item is ") + state);
}

// One planted fault: what it does to a frame's dump, from the planted frame on, and what must break.
struct PlantedFault {
    const char* name;
    // Applied anew to each frame's copy, so the fault persists from frame to frame; the idle
    // checks need that, as they report only after their grace has run out.
    std::function<void(Json&)> plant;
    const char* invariant;
    int framesLate = 0;  // the idle checks allow a view's fade this many frames
};

// GoogleTest finds this overload by argument-dependent lookup and shows the fault's name as the
// parameter's value in its output.
void PrintTo(const PlantedFault& fault, std::ostream* out) {
    *out << fault.name;
}

class SoakCheckerCatchesTest : public ::testing::TestWithParam<PlantedFault> {};

// One checker sees the frames in order. With framesLate 0 the breach must come at frame 6. With 2,
// frames 6 and 7 carry the fault and must still pass, and frame 8 must break. The test ends at
// that first breach, so later frames are not fed.
TEST_P(SoakCheckerCatchesTest, APlantedFaultAtItsFrame) {
    const PlantedFault& fault = GetParam();
    const std::vector<Json>& played = PlayedFrames();
    ASSERT_EQ(played.size(), static_cast<size_t>(kFrames));
    ASSERT_NO_THROW(ItemWithState(const_cast<Json&>(played.front()), "Placed")) << "the taps placed nothing";
    SoakChecker::Settings settings;
    // Must agree with the framesLate of the idle faults, which are listed with the same 2.
    settings.idleGraceFrames = 2;
    SoakChecker checker(settings);
    for (int i = 0; i < kFrames; ++i) {
        Json dump = played[static_cast<size_t>(i)];
        if (i >= kPlantedAt) {
            fault.plant(dump);
        }
        const auto breach = checker.Frame(Read(dump));
        if (i < kPlantedAt + fault.framesLate) {
            ASSERT_FALSE(breach) << "frame " << i << ": " << breach->invariant << ": " << breach->detail;
            continue;
        }
        ASSERT_TRUE(breach) << "frame " << i << " passed";
        EXPECT_EQ(breach->invariant, fault.invariant) << breach->detail;
        return;
    }
}

// Each edit leaves the rest of the dump as played, so the breach has to come from the edited part.
// Copying the first item's id over the second, for instance, keeps the list's length and the
// matched count, so kOnePlace is expected and not kItemsCounted.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoakCheckerCatchesTest,
    ::testing::Values(
        PlantedFault{"an item lost from the board",
                     [](Json& d) { d["items"]["list"].erase(d["items"]["list"].size() - 1); },
                     SoakChecker::kItemsCounted},
        PlantedFault{
            "one item counted twice by the matched count",
            [](Json& d) { d["items"]["matchedItemsCount"] = d["items"]["matchedItemsCount"].get<int>() + 1; },
            SoakChecker::kItemsCounted},
        PlantedFault{"a completed level with items left",
                     [](Json& d) { d["level"]["state"] = "LevelComplete"; }, SoakChecker::kItemsCounted},
        PlantedFault{"a placed item whose place holds another",
                     [](Json& d) { ItemWithState(d, "Placed")["place"] = 5; }, SoakChecker::kOnePlace},
        PlantedFault{"an item in the box and in the tray",
                     [](Json& d) {
                         Json& boxed = ItemWithState(d, "None");
                         boxed["place"] = 4;
                     },
                     SoakChecker::kOnePlace},
        PlantedFault{"two items with one id",
                     [](Json& d) { d["items"]["list"][1]["id"] = d["items"]["list"][0]["id"]; },
                     SoakChecker::kOnePlace},
        PlantedFault{"an item on the closed place",
                     [](Json& d) {
                         // The tray entry is found by the placed item's id, so the place closed is
                         // the one that really holds it.
                         Json& placed = ItemWithState(d, "Placed");
                         for (Json& place : d["tray"]) {
                             if (place["item"] == placed["id"]) {
                                 place["closed"] = true;
                             }
                         }
                     },
                     SoakChecker::kOnePlace},
        PlantedFault{"coins below zero", [](Json& d) { d["hubs"]["coins"]["coins"] = -5; },
                     SoakChecker::kBalances},
        PlantedFault{"lives below zero", [](Json& d) { d["hubs"]["lives"]["livesCount"] = -1; },
                     SoakChecker::kBalances},
        PlantedFault{"hints below zero", [](Json& d) { d["hubs"]["hints"]["hintsCount"] = -1; },
                     SoakChecker::kBalances},
        PlantedFault{"stars below zero", [](Json& d) { d["hubs"]["stars"]["starsCount"] = -20; },
                     SoakChecker::kBalances},
        PlantedFault{"time held with no pop-up open",
                     [](Json& d) { d["time"]["timeHolders"] = Json::array({"PauseView"}); },
                     SoakChecker::kIdleUnheld, 2},
        PlantedFault{"the shade left over the board",
                     [](Json& d) { d["ui"]["shownViews"].push_back("Canvas/Shade"); },
                     SoakChecker::kIdleUnheld, 2}));

// Both loops hold time for ten frames, well past the grace of 2, on the same checker.
TEST(SoakCheckerTest, AHoldUnderAPopUpOrAnAdIsNoFault) {
    SoakChecker checker(SoakChecker::Settings{.idleGraceFrames = 2});
    for (int i = 0; i < 10; ++i) {
        Json dump = PlayedFrames()[static_cast<size_t>(i)];
        dump["time"]["timeHolders"] = Json::array({"PauseView"});
        dump["ui"]["shownViews"].push_back("Canvas/Shade");
        // The second name differs from the holder's: any such view on show has to excuse the hold,
        // not just the PauseView that took it.
        dump["ui"]["shownViews"].push_back(i < 5 ? "Canvas/PauseView" : "Canvas/SomeNewOffer");
        const auto breach = checker.Frame(Read(dump));
        ASSERT_FALSE(breach) << "frame " << i << ": " << breach->detail;
    }
    // No pop-up is added here, so the paused ads alone must excuse the hold. The holder changes
    // from PauseView to Ad with no free frame between.
    for (int i = 0; i < 10; ++i) {
        Json dump = PlayedFrames()[static_cast<size_t>(i)];
        dump["time"]["timeHolders"] = Json::array({"Ad"});
        dump["hubs"]["ads"]["_paused"] = true;
        ASSERT_FALSE(checker.Frame(Read(dump))) << "frame " << i;
    }
}

// Builds a frame with just the level section, which is enough for LevelStateSet.
SoakFrame Level(const char* state, const char* prevState) {
    SoakFrame level;
    level.Object("level", [&] {
        level.String("state", state);
        level.String("prevState", prevState);
    });
    return level;
}

struct Transitions {
    const char* name;
    std::vector<std::pair<const char*, const char*>> states;  // state, prevState as described
    // An index into states, counted from 0.
    int breaksAt;                                             // -1: none
};

void PrintTo(const Transitions& transitions, std::ostream* out) {
    *out << transitions.name;
}

class SoakCheckerTransitionsTest : public ::testing::TestWithParam<Transitions> {};

TEST_P(SoakCheckerTransitionsTest, BreakAtTheFirstOneNotAllowed) {
    const Transitions& t = GetParam();
    SoakChecker checker;
    // Sets the state the first change starts from, matching the "None" that each flow gives as its
    // first prevState.
    checker.SceneBuilt("None");
    for (size_t i = 0; i < t.states.size(); ++i) {
        const auto breach = checker.LevelStateSet(Level(t.states[i].first, t.states[i].second));
        if (static_cast<int>(i) != t.breaksAt) {
            ASSERT_FALSE(breach) << "change " << i << ": " << breach->detail;
            continue;
        }
        ASSERT_TRUE(breach) << "change " << i << " passed";
        EXPECT_EQ(breach->invariant, SoakChecker::kLevelTransition);
        return;
    }
    // Reached when no change broke. It also fails a row whose breaksAt lies beyond its list, which
    // would otherwise pass unnoticed.
    EXPECT_EQ(t.breaksAt, -1);
}

// In the last flow the third change claims to come from LevelComplete although the state set
// before it was Running, so it breaks at index 2. The first flow ends with Running to Running,
// which is allowed.
INSTANTIATE_TEST_SUITE_P(
    Flows, SoakCheckerTransitionsTest,
    ::testing::Values(
        Transitions{"tutorial, next level, fail, restart, home, continue",
                    {{"Running", "None"},
                     {"LevelComplete", "Running"},
                     {"Running", "LevelComplete"},
                     {"LevelFailed", "Running"},
                     {"Running", "LevelFailed"},
                     {"Lobby", "Running"},
                     {"Running", "Lobby"},
                     {"Running", "Running"}},
                    -1},
        Transitions{"completed from the lobby", {{"Lobby", "None"}, {"LevelComplete", "Lobby"}}, 1},
        Transitions{"failed after completing",
                    {{"Running", "None"}, {"LevelComplete", "Running"}, {"LevelFailed", "LevelComplete"}},
                    2},
        Transitions{"back to none", {{"Lobby", "None"}, {"None", "Lobby"}}, 1},
        Transitions{"a previous state that was never the state",
                    {{"Lobby", "None"}, {"Running", "Lobby"}, {"Lobby", "LevelComplete"}},
                    2}));

// The record as a real game saves it, from the small levels' store after their first level.
std::string SavedRecord() {
    engine::Log::SetConsoleEnabled(false);
    ScenarioRunner runner(SmallLevels(3));
    runner.Start();
    // Raised before the read, so that whatever is saved on quitting is in the text.
    runner.Session().Runtime().OnApplicationQuit.Raise();
    const auto* store = runner.Session().Scene().Find<game::SaveAndLoadDataFeature>();
    // Two stores are involved: the feature supplies the key, and the runtime's own store holds the
    // text under it.
    auto text = runner.Session().Runtime().store->GetString(store->preferencesKey);
    engine::Log::SetConsoleEnabled(true);
    return text.value_or("");
}

// Replaces the first occurrence only and returns the text unchanged if there is none, so callers
// must check that something changed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text with the whole number of the top-level key replaced.
std::string WithNumber(std::string text, const std::string& key, const std::string& number) {
    const std::string field = "\"" + key + "\":";
    const auto at = text.find(field);
    if (at == std::string::npos) {
        return text;
    }
    const auto from = at + field.size();
    // Takes the run of digits and minus signs after the colon: with "coins" and "-7", "coins":120,
    // becomes "coins":-7, and the comma stays.
    const auto to = text.find_first_not_of("-0123456789", from);
    return text.replace(from, to - from, number);
}

TEST(SoakCheckerTest, ASavedRecordMustLoadWholeAndKeepItsProgress) {
    const std::string saved = SavedRecord();
    ASSERT_NE(saved.find("\"coins\":"), std::string::npos) << saved;
    SoakChecker checker;
    ASSERT_FALSE(checker.Saved(saved));
    const std::string progressed = WithNumber(saved, "completeLevelsCount", "4");
    // Shows that the edit took effect, so the next call really tests progress moving to 4.
    ASSERT_NE(progressed, saved);
    ASSERT_FALSE(checker.Saved(progressed));

    struct Case {
        const char* name;
        std::string text;
        const char* invariant = SoakChecker::kRecordLoads;
    };
    // The wrong-type edit keeps the JSON well formed, since the old number becomes the value of
    // "x". Lost progress goes from 4 to 2.
    const std::vector<Case> cases = {
        {"cut short", saved.substr(0, saved.size() / 2)},
        {"a value of the wrong type", Replaced(progressed, "\"coins\":", "\"coins\":\"many\",\"x\":")},
        {"a key written twice", Replaced(progressed, "\"coins\":", "\"coins\":1,\"coins\":")},
        {"progress lost", WithNumber(progressed, "completeLevelsCount", "2")},
        {"coins below zero", WithNumber(progressed, "coins", "-7"), SoakChecker::kBalances},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, progressed);
        // A new checker per case keeps one breach from affecting the next. It must accept the
        // progressed record first, or a count of 2 would have nothing to fall below.
        SoakChecker fresh;
        ASSERT_FALSE(fresh.Saved(progressed));
        const auto breach = fresh.Saved(c.text);
        ASSERT_TRUE(breach) << c.text;
        EXPECT_EQ(breach->invariant, c.invariant) << breach->detail;
    }
}

TEST(SoakCheckerTest, ResidentMemoryMayGrowOnlyByItsBoundAfterTheWarmUp) {
    SoakChecker checker(SoakChecker::Settings{.memoryWarmupLevels = 3, .memoryBoundBytes = 64 << 20});
    const int64_t mb = 1 << 20;
    // The warm-up's own growth is free; later ones up to the bound pass.
    EXPECT_FALSE(checker.LevelEnded(1, 100 * mb));
    EXPECT_FALSE(checker.LevelEnded(2, 300 * mb));
    // The last warm-up level sets the base: 150 plus the bound of 64 gives 214, which still passes
    // at level 4, and 215 breaks at level 5. Measured from the 300 of level 2, neither would
    // break.
    EXPECT_FALSE(checker.LevelEnded(3, 150 * mb));
    EXPECT_FALSE(checker.LevelEnded(4, 214 * mb));
    const auto breach = checker.LevelEnded(5, 215 * mb);
    ASSERT_TRUE(breach);
    EXPECT_EQ(breach->invariant, SoakChecker::kMemory);
    EXPECT_NE(breach->detail.find("level 5"), std::string::npos) << breach->detail;
}

}  // namespace
}  // namespace app::testing
