/*
 * Fills the versus mode's settings from a data reader, checking values against their ranges as
 * they are read. The overloads for single elements each read one entry of a list, and the one for
 * the whole settings reads the lists and scalars. It calls CheckIds last, because ids can be
 * compared across lists only once the rows and the lists naming them are filled. That check also
 * makes ids unique, so Row can stop at the first match.
 */
#include "game/tourney/TourneySettings.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"

#include <algorithm>
#include <set>
#include <string>

namespace game::tourney {
namespace {

using engine::DataChecks;

// Upper limit for both a row's cost and its reward.
constexpr int kMostCoins = 1'000'000;
constexpr int kMostPace = 600;  // pairs a minute: an item every 50 ms

// Percents are written as 0 to 100, not as fractions: a quarter is 25, and 0.25 would pass as a
// quarter of one percent.
void Percent(engine::DataReader& r, const char* key, float& out) {
    DataChecks::Number(r, key, out, 0.0f, 100.0f);
}

// The caller passes the full path of the value as field, such as
// possibleDifficulties[1].possibleDifficulties[0], so that the failure points at the exact entry.
void CheckNamesRows(const engine::DataReader& r, const std::string& field, int id,
                    const std::set<int>& rows) {
    if (rows.count(id) == 0) {
        r.Fail(field, "names difficulty " + std::to_string(id) + ", which has no row");
    }
}

void CheckIds(const engine::DataReader& r, const TourneySettings& s) {
    // All row ids are gathered before any reference is checked, so a swap may name a row that
    // comes later in the list.
    std::set<int> rows;
    for (size_t i = 0; i < s.difficulties.size(); ++i) {
        // insert reports false for an id already in the set. With ids 1, 2, 1 the failure names
        // difficulties[2], the repeat and not the first use.
        if (!rows.insert(s.difficulties[i].difficulty).second) {
            r.Fail("difficulties[" + std::to_string(i) + "].difficulty",
                   "repeats difficulty " + std::to_string(s.difficulties[i].difficulty));
        }
    }
    for (size_t i = 0; i < s.difficulties.size(); ++i) {
        const auto& row = s.difficulties[i];
        const std::string at = "difficulties[" + std::to_string(i) + "].";
        // The pairs hold pointers so that the two vectors are not copied into the initializer
        // list; the name supplies the matching part of the path.
        for (const auto& [name, list] : {std::pair{"swapChancesWhenWon", &row.swapChancesWhenWon},
                                         std::pair{"swapChancesWhenLost", &row.swapChancesWhenLost}}) {
            for (size_t j = 0; j < list->size(); ++j) {
                CheckNamesRows(r, at + name + "[" + std::to_string(j) + "].difficulty", (*list)[j].difficulty,
                               rows);
            }
        }
    }
    for (size_t i = 0; i < s.possibleDifficulties.size(); ++i) {
        const auto& range = s.possibleDifficulties[i];
        for (size_t j = 0; j < range.possibleDifficulties.size(); ++j) {
            CheckNamesRows(r,
                           "possibleDifficulties[" + std::to_string(i) + "].possibleDifficulties[" +
                               std::to_string(j) + "]",
                           range.possibleDifficulties[j], rows);
        }
    }
}

}  // namespace

// The pointer leads into the difficulties vector, so it is valid only while that vector is neither
// changed nor destroyed. An unknown id gives null, which callers must handle.
const TourneyDifficultySettings* TourneySettings::Row(int difficulty) const {
    const auto it = std::find_if(difficulties.begin(), difficulties.end(),
                                 [difficulty](const auto& row) { return row.difficulty == difficulty; });
    return it == difficulties.end() ? nullptr : &*it;
}

void Read(engine::DataReader& r, DifficultySwapSettings& s) {
    r.Required("difficulty", s.difficulty);
    // The upper bound is not 100, and nothing here requires a row's chances to add up to 100.
    DataChecks::Number(r, "chanceInPercent", s.chanceInPercent, 0.0f, DataChecks::kMostMagnitude);
}

void Read(engine::DataReader& r, TourneyDifficultySettings& s) {
    r.Required("difficulty", s.difficulty);
    DataChecks::Count(r, "costInCoins", s.costInCoins, 0, kMostCoins);
    DataChecks::Count(r, "rewardInCoins", s.rewardInCoins, 0, kMostCoins);
    // The opponent waits 30 / pace seconds a step: 0 would divide by zero.
    DataChecks::Count(r, "opponentPairsInMinute", s.opponentPairsInMinute, 1, kMostPace);
    r.Required("swapChancesWhenWon", s.swapChancesWhenWon);
    r.Required("swapChancesWhenLost", s.swapChancesWhenLost);
}

void Read(engine::DataReader& r, DifficultiesForTourneysCountWon& s) {
    std::vector<int> range;
    r.Required("wonTourneysCountRange", range);
    // The size is tested first, so a list that is too short is never indexed within the condition.
    // [3, 3] passes and [5, 2] is refused. The reads below index both elements, so they depend on
    // Fail not returning.
    if (range.size() != 2 || range[0] < 0 || range[1] < range[0]) {
        r.Fail(r.Field("wonTourneysCountRange"), "must be two counts [from, to] with 0 <= from <= to");
    }
    s.wonFrom = range[0];
    s.wonTo = range[1];
    // Kept beside the list so that a missing key can be told from a list that is present but
    // empty.
    s.hasPossibleDifficulties = r.Has("possibleDifficulties");
    r.Optional("possibleDifficulties", s.possibleDifficulties);
}

void Read(engine::DataReader& r, TourneySettings& s) {
    constexpr float kEffect = DataChecks::kMostEffectSeconds;
    constexpr float kWait = DataChecks::kMostWaitSeconds;
    DataChecks::Seconds(r, "aiDelayAtStart", s.aiDelayAtStart, kWait);
    Percent(r, "aiMistakePercent", s.aiMistakePercent);
    DataChecks::Seconds(r, "aiDelayRange", s.aiDelayRange, kWait);
    Percent(r, "aiMoveItemAwayPercent", s.aiMoveItemAwayPercent);
    Percent(r, "aiMoveItemToHolePercent", s.aiMoveItemToHolePercent);
    DataChecks::Count(r, "aiItemsPriorityRandomRange", s.aiItemsPriorityRandomRange, 0, 1000);
    // The one count here that may be negative, which turns the weight of height around.
    DataChecks::Count(r, "aiHeightPriority", s.aiHeightPriority, -1000, 1000);
    // At least one name is required because the score logic draws one at each tourney level's
    // start.
    DataChecks::List(r, "opponentNames", s.opponentNames, 1, 1000);
    r.Required("defaultPlayerName", s.defaultPlayerName);
    DataChecks::List(r, "difficulties", s.difficulties, 1, 1000);
    r.Required("possibleDifficulties", s.possibleDifficulties);
    // The shared limit is in seconds and this value in minutes, hence the division by 60.
    // AboveZero shuts out 0 itself.
    DataChecks::Number(r, "minutesTillDifficultyRegeneration", s.minutesTillDifficultyRegeneration, 0.0f,
                       kWait / 60.0f, DataChecks::From::AboveZero);
    DataChecks::Seconds(r, "delayBeforeGoingToLobby", s.delayBeforeGoingToLobby, kEffect);
    DataChecks::Seconds(r, "countDownDuration", s.countDownDuration, kEffect);
    DataChecks::Count(r, "completeLevelsForTourney", s.completeLevelsForTourney, 0, 1'000'000);
    // The catch-up's check comes every second: at 1 s or less it would catch up all the time.
    DataChecks::Count(r, "secondsAfkForOpponentItemsMatched", s.secondsAfkForOpponentItemsMatched, 2,
                      static_cast<int>(kWait));
    CheckIds(r, s);
}

}  // namespace game::tourney
