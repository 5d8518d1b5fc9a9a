/*
 * Checks how the next tourney's difficulty row is drawn and how the settings behind the draw are
 * validated. The draw tests call DrawDifficulty on a small table made by hand, over many seeds:
 * the set of ids seen shows which rows can come out, and the share of one id shows that the
 * weights count. The data test starts from the shipped tourney.json, changes one value at a time
 * and expects a DataError with the path of that value. No game session is needed.
 */
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "game/tourney/TourneyLogic.h"
#include "game/tourney/TourneySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace game::tourney {
namespace {

// Rows 1-4; after a win of row 1 the candidates are 3 (weight 70) and 4 (30), after a loss 2 alone.
TourneySettings Rows() {
    TourneySettings s;
    for (int id = 1; id <= 4; ++id) {
        TourneyDifficultySettings row;
        row.difficulty = id;
        // No row has a pace of zero, so a default-constructed row returned by the draw would fail
        // the pace check.
        row.opponentPairsInMinute = id * 2;
        s.difficulties.push_back(row);
    }
    s.difficulties[0].swapChancesWhenWon = {{3, 70.0f}, {4, 30.0f}};
    s.difficulties[0].swapChancesWhenLost = {{2, 100.0f}};
    // Candidates that all weigh nothing, for the case in which a weighted draw has no total to
    // work with.
    s.difficulties[1].swapChancesWhenWon = {{1, 0.0f}, {2, 0.0f}};
    return s;
}

struct DrawCase {
    const char* name;
    // May be empty, which leaves the table from Rows() unchanged; calling an empty std::function
    // would throw, hence the test before the call.
    std::function<void(TourneySettings&)> edit;
    int lastDifficulty;
    int played;
    int won;
    bool lastWon;
    std::set<int> drawn;  // every id the draw may give
    // The draw can write to the last id it is given. On a fresh install 0 becomes 1, while the
    // other cases expect it unchanged, even 9, which has no row.
    int lastDifficultyAfter;
};

TEST(TourneyDifficultyTest, TheNextOfferIsDrawnFromTheLastRowsOutcomeWithinTheWonCountsRange) {
    const auto range = [](int from, int to, std::vector<int> ids, bool present = true) {
        // Captured by value because the parameters are gone by the time the edit runs. The flag
        // separates a list that is absent, which allows every candidate, from one that is present
        // but empty, which allows none.
        return [=](TourneySettings& s) { s.possibleDifficulties.push_back({from, to, ids, present}); };
    };
    // A range filters only when it covers the won count: 1 lies outside 5 to 9, so both 3 and 4
    // remain. Within 0 to 3 the list {2, 3} meets the candidates {3, 4} in 3 alone. With nothing
    // played yet the first row is offered, even though the last id is 3. Id 9 has no row, so the
    // first row's loss list applies and gives 2.
    const DrawCase cases[] = {
        {"FreshInstall", {}, 0, 0, 0, false, {1}, 1},
        {"FirstRowUntilAStart", {}, 3, 0, 0, true, {1}, 3},
        {"AWin", {}, 1, 1, 1, true, {3, 4}, 1},
        {"ALoss", {}, 1, 1, 0, false, {2}, 1},
        {"WonCountInNoRange", range(5, 9, {1}), 1, 1, 1, true, {3, 4}, 1},
        {"RangeAllowsThreeOfThreeAndFour", range(0, 3, {2, 3}), 1, 2, 1, true, {3}, 1},
        {"RangeWithoutAListAllowsAll", range(0, 3, {}, false), 1, 2, 1, true, {3, 4}, 1},
        // No candidate left: id 0, which has no row here, so the first row, never the all-zero one.
        {"EmptyRangeTakesTheFirstRow", range(0, 3, {}), 1, 2, 1, true, {1}, 1},
        {"EmptyRangeTakesRowZeroIfAny",
         [](TourneySettings& s) {
             s.possibleDifficulties.push_back({0, 3, {}, true});
             TourneyDifficultySettings zero;
             zero.difficulty = 0;
             zero.opponentPairsInMinute = 5;
             // Added at the end of the table, so the case passes only if the row is found by its
             // id and not by its position.
             s.difficulties.push_back(zero);
         },
         1,
         2,
         1,
         true,
         {0},
         1},
        {"AllWeightsZeroTakeTheFirst", {}, 2, 3, 1, true, {1}, 2},
        {"LastRowGoneDrawsFromTheFirstRows", {}, 9, 3, 0, false, {2}, 9},
    };
    for (const DrawCase& c : cases) {
        TourneySettings s = Rows();
        if (c.edit) {
            c.edit(s);
        }
        std::set<int> seen;
        // The least likely candidate has a weight of 30 in 100, so 200 draws without it are
        // practically impossible. That lets the seen ids be compared as an exact set, and fixed
        // seeds repeat the same draws.
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            engine::RandomStream random(seed);
            int last = c.lastDifficulty;
            const auto row = TourneyLogic::DrawDifficulty(s, {last, c.played, c.won, c.lastWon}, random);
            seen.insert(row.difficulty);
            EXPECT_GT(row.opponentPairsInMinute, 0) << c.name << ": a pace of 0 would divide by zero";
            EXPECT_EQ(last, c.lastDifficultyAfter) << c.name;
        }
        EXPECT_EQ(seen, c.drawn) << c.name;
    }
}

TEST(TourneyDifficultyTest, AWeightedDrawFollowsItsWeights) {
    const TourneySettings s = Rows();
    int threes = 0;
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        engine::RandomStream random(seed);
        int last = 1;
        threes += TourneyLogic::DrawDifficulty(s, {last, 1, 1, true}, random).difficulty == 3 ? 1 : 0;
    }
    // For 2000 independent draws at 0.7 the standard deviation of the share is about 0.01, so the
    // tolerance is roughly five of them.
    EXPECT_NEAR(threes / 2000.0, 0.7, 0.05);
}

// The shipped tourney.json, each change refused naming its field.
nlohmann::json Shipped() {
    // Read afresh on each call, so that an edit made for one field does not carry over to the
    // next.
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "tourney.json");
    return nlohmann::json::parse(in);
}

TEST(TourneyDataTest, TheShippedSettingsLoadAndEveryBadValueIsRefusedNamingItsField) {
    {
        // The unchanged file has to load first; otherwise the refusals below could come from a
        // fault it already had.
        TourneySettings s;
        engine::DataReader::ReadValue(Shipped(), "", s, "tourney.json");
        EXPECT_FALSE(s.difficulties.empty());
    }
    // Each pair holds the path the error must name and the change that provokes it. List positions
    // in the path count from 0, as in the JSON. The last entry removes its field, so a missing
    // value has to be refused like a bad one.
    const std::pair<const char*, std::function<void(nlohmann::json&)>> bad[] = {
        {"difficulties", [](nlohmann::json& j) { j["difficulties"] = nlohmann::json::array(); }},
        {"difficulties[1].difficulty", [](nlohmann::json& j) { j["difficulties"][1]["difficulty"] = 1; }},
        {"difficulties[0].swapChancesWhenWon[0].difficulty",
         [](nlohmann::json& j) { j["difficulties"][0]["swapChancesWhenWon"][0]["difficulty"] = 77; }},
        {"possibleDifficulties[0].possibleDifficulties[0]",
         [](nlohmann::json& j) { j["possibleDifficulties"][0]["possibleDifficulties"][0] = 77; }},
        {"difficulties[0].opponentPairsInMinute",
         [](nlohmann::json& j) { j["difficulties"][0]["opponentPairsInMinute"] = 0; }},
        {"difficulties[0].costInCoins", [](nlohmann::json& j) { j["difficulties"][0]["costInCoins"] = -1; }},
        {"difficulties[0].swapChancesWhenLost[0].chanceInPercent",
         [](nlohmann::json& j) { j["difficulties"][0]["swapChancesWhenLost"][0]["chanceInPercent"] = -5; }},
        {"aiItemsPriorityRandomRange", [](nlohmann::json& j) { j["aiItemsPriorityRandomRange"] = -1; }},
        {"aiMistakePercent", [](nlohmann::json& j) { j["aiMistakePercent"] = 101; }},
        {"aiDelayRange", [](nlohmann::json& j) { j["aiDelayRange"] = -1; }},
        {"minutesTillDifficultyRegeneration",
         [](nlohmann::json& j) { j["minutesTillDifficultyRegeneration"] = 0; }},
        {"secondsAfkForOpponentItemsMatched",
         [](nlohmann::json& j) { j["secondsAfkForOpponentItemsMatched"] = 1; }},
        {"opponentNames", [](nlohmann::json& j) { j["opponentNames"] = nlohmann::json::array(); }},
        {"possibleDifficulties[0].wonTourneysCountRange",
         [](nlohmann::json& j) {
             // The lower end lies above the upper one, so no won count could fall within the
             // range.
             j["possibleDifficulties"][0]["wonTourneysCountRange"] = {3, 1};
         }},
        {"countDownDuration", [](nlohmann::json& j) { j.erase("countDownDuration"); }},
    };
    for (const auto& [field, edit] : bad) {
        nlohmann::json j = Shipped();
        edit(j);
        TourneySettings s;
        try {
            engine::DataReader::ReadValue(j, "", s, "tourney.json");
            ADD_FAILURE() << field << " was taken";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "tourney.json");
            // Compared whole, with list positions, so an error that names only the enclosing list
            // is not enough.
            EXPECT_EQ(e.Field(), field) << e.what();
        }
    }
}

}  // namespace
}  // namespace game::tourney
