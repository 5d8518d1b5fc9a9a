/*
 * Turns the JSON lines of bot runs into one set of figures per level. ReadLines parses and checks
 * a file's lines; AddSeed sorts them by level into _levels, counting seeds itself and leaving the
 * rest of each attempt to AddAttempt; Levels then writes the entries through LevelJson. All lines
 * of one seed belong in a single AddSeed call, since first attempts and clears are tracked only
 * within it. The flags ending in Seen tell a figure the lines did not carry, written as null, from
 * one that is really zero.
 */
#include "app/bot/LevelAggregate.h"

#include "app/bot/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string_view>

namespace app {
namespace {

// The fields summed per level, each a number when a line carries it.
constexpr const char* kSummedFields[] = {"taps",       "matches",     "hintsUsed", "stars",
                                         "coinsSpent", "coinsEarned", "livesLost", "livesWaitSeconds"};

constexpr const char* kFailReasons[] = {"time", "tray", "quit", "other"};
// LevelJson writes just these choices for an offer, so a new kind of choice shows in the output
// only once it is listed here.
constexpr const char* kChoices[] = {"ad", "coins", "declined", "shop"};

// Shares and percentiles to a millionth: enough for a curve, and short text.
double Rounded(double value) {
    return std::round(value * 1e6) / 1e6;
}

// The p-th percentile of sorted values, between the two nearest ranks (as a spreadsheet does).
double Percentile(const std::vector<double>& sorted, double p) {
    // The values must not be empty, or size() - 1 wraps around. For 10, 20, 30, 40 and p = 0.9 the
    // rank is 2.7, so the result lies 0.7 of the way from 30 to 40: 37.
    const double rank = p * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // Capped for the last rank: with a single value, or p = 1, both neighbours are the same
    // element.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

// Takes the values by copy because it sorts them, while the level's own lists stay in the order
// they were added. No values give null, which also keeps Percentile from an empty list.
nlohmann::ordered_json Spread(std::vector<double> values) {
    if (values.empty()) {
        return nullptr;
    }
    std::sort(values.begin(), values.end());
    return {{"count", values.size()},
            {"median", Rounded(Percentile(values, 0.5))},
            {"p10", Rounded(Percentile(values, 0.1))},
            {"p90", Rounded(Percentile(values, 0.9))}};
}

// A total of zero, as for a level that was never started, gives share 0.0 instead of a division by
// zero. 1 of 3 gives 0.333333.
nlohmann::ordered_json Share(int count, int of) {
    return {{"count", count}, {"share", of > 0 ? Rounded(static_cast<double>(count) / of) : 0.0}};
}

// Being noreturn, it lets callers use the value right after their check with no return of their
// own.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw LevelLineError(fmt::format("{}: {}", where, what));
}

// A field that is absent or null reads as none; one of another kind is refused.
const nlohmann::json* NumberField(const nlohmann::json& line, const char* key, const std::string& where) {
    // The pointer returned points into the line itself, so it is valid only as long as the line
    // is.
    const auto it = line.find(key);
    if (it == line.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_number()) {
        Refuse(where, fmt::format("{} must be a number", key));
    }
    return &*it;
}

const nlohmann::json* ArrayField(const nlohmann::json& line, const char* key, const std::string& where) {
    const auto it = line.find(key);
    if (it == line.end() || it->is_null()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Refuse(where, fmt::format("{} must be a list", key));
    }
    return &*it;
}

std::string TextOf(const nlohmann::json& value, const char* key, const std::string& where) {
    if (!value.is_string()) {
        Refuse(where, fmt::format("{} must be text", key));
    }
    return value.get<std::string>();
}

// Run before anything else touches a line: KeyOf and AddAttempt then read levelId and outcome with
// no check of their own, and [] on a const JSON object needs the key to be there.
void CheckLine(const nlohmann::json& line, const std::string& where) {
    if (!line.is_object()) {
        Refuse(where, "is not a JSON object");
    }
    if (!line.contains("levelId") || !line["levelId"].is_number_integer()) {
        Refuse(where, "levelId must be a whole number");
    }
    if (!line.contains("outcome") || !line["outcome"].is_string()) {
        Refuse(where, "outcome must be text");
    }
}

}  // namespace

std::vector<nlohmann::json> LevelAggregate::ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw LevelLineError(fmt::format("{}: cannot be read", file.string()));
    }
    std::vector<nlohmann::json> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string where = fmt::format("{} line {}", file.string(), number);
        // With exceptions off, bad text comes back as a discarded value, so the error can name
        // file and line. An empty line is refused too, which keeps the numbers here equal to those
        // AddSeed counts.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) {
            Refuse(where, "is not JSON");
        }
        CheckLine(line, where);
        lines.push_back(std::move(line));
    }
    return lines;
}

LevelAggregate::LevelKey LevelAggregate::KeyOf(const nlohmann::json& line, const std::string& where) {
    const auto* loop = NumberField(line, "levelLoopId", where);
    if (loop && !loop->is_number_integer()) {
        Refuse(where, "levelLoopId must be a whole number");
    }
    // A line without a loop id counts as loop 0. The loop comes first in the pair, so the map puts
    // level 9 of loop 0 before level 3 of loop 1.
    return {loop ? loop->get<int>() : 0, line["levelId"].get<int>()};
}

void LevelAggregate::AddSeed(const std::vector<nlohmann::json>& lines, const std::string& file) {
    // Both sets live for this call only and hold the levels this seed has already started and
    // cleared. A failed attempt followed by a complete one gives seeds 1, attempts 2,
    // firstTryCleared 0 and cleared 1.
    std::set<LevelKey> started;
    std::set<LevelKey> cleared;
    int number = 0;
    for (const nlohmann::json& line : lines) {
        const std::string where = fmt::format("{} line {}", file, ++number);
        CheckLine(line, where);
        const LevelKey key = KeyOf(line, where);
        // Creates the entry even for a line that turns out NotStarted, so such a level still
        // appears in the output, with 0 seeds.
        Figures& level = _levels[key];
        const std::string outcome = line["outcome"];
        if (outcome == "NotStarted") {
            ++level.notStarted;
            // Skips the started set, so a later attempt that does start still counts as the seed's
            // first try.
            continue;
        }
        // insert tells whether the key is new, which holds only for the seed's first started
        // attempt at this level.
        if (started.insert(key).second) {
            ++level.seeds;
            level.firstTryCleared += outcome == "LevelComplete" ? 1 : 0;
            if (line.contains("offersTaken")) {
                level.unaidedSeen = true;
                level.firstTryUnaided += outcome == "LevelComplete" && Unaided(line) ? 1 : 0;
            }
        }
        // A seed clears a level once, however many attempts it took.
        if (outcome == "LevelComplete" && cleared.insert(key).second) {
            ++level.cleared;
        }
        AddAttempt(level, line, where);
    }
}

bool LevelAggregate::Unaided(const nlohmann::json& line) {
    const auto& taken = line["offersTaken"];
    if (!taken.is_array()) {
        return false;  // AddAttempt refuses the line, naming it
    }
    // An empty list passes, so an attempt that took no offer at all is unaided.
    return std::all_of(taken.begin(), taken.end(), [](const nlohmann::json& entry) {
        return entry.is_object() && entry.value("offer", "") == LevelReport::kClaimStars;
    });
}

void LevelAggregate::AddAttempt(Figures& level, const nlohmann::json& line, const std::string& where) {
    ++level.attempts;
    const bool complete = line["outcome"] == "LevelComplete";
    for (const char* field : kSummedFields) {
        if (const auto* value = NumberField(line, field, where)) {
            level.sums[field].total += value->get<double>();
            level.sums[field].seen = true;
        } else if (line.contains(field)) {
            // Reached only for a field that is present but null: it adds nothing, yet the sum
            // comes out as 0 and not as null.
            level.sums[field].seen = true;
        }
    }
    if (const auto* wait = NumberField(line, "livesWaitSeconds", where)) {
        level.livesWaitSeen = true;
        // Counts attempts that waited, while the seconds themselves are summed above. A wait of 0
        // marks the figure as seen but is not counted.
        level.livesWaited += wait->get<double>() > 0.0 ? 1 : 0;
    }
    if (line.contains("failedBy")) {
        // Set for cleared attempts as well, so a level that nobody failed shows zeros for each
        // reason instead of null.
        level.failedBySeen = true;
        if (!complete) {
            const auto& reason = line["failedBy"];
            const std::string name = reason.is_null() ? "other" : TextOf(reason, "failedBy", where);
            const bool known =
                std::find(std::begin(kFailReasons), std::end(kFailReasons), name) != std::end(kFailReasons);
            // A name outside kFailReasons goes to "other", because LevelJson writes only the
            // listed reasons and the failure would otherwise drop out of the counts.
            ++level.failedBy[known ? name : "other"];
        }
    }
    // The time left of a failed attempt is ignored, so the spread describes clears alone.
    if (const auto* left = NumberField(line, "timeLeft", where); left && complete) {
        level.timeLeft.push_back(left->get<double>());
    }
    if (const auto* timer = NumberField(line, "timerSecondsAtStart", where);
        timer && timer->get<double>() > 0) {
        level.timerSeconds.push_back(timer->get<double>());
    }
    if (const auto* offers = ArrayField(line, "offers", where)) {
        level.offersSeen = true;
        for (const auto& offer : *offers) {
            ++level.offers[TextOf(offer, "offers", where)].met;
        }
    }
    if (const auto* taken = ArrayField(line, "offersTaken", where)) {
        level.offersSeen = true;
        for (const auto& entry : *taken) {
            if (!entry.is_object() || !entry.contains("offer") || !entry.contains("choice")) {
                Refuse(where, "offersTaken must hold objects with offer and choice");
            }
            const std::string choice = TextOf(entry["choice"], "offersTaken.choice", where);
            // An offer found only in offersTaken gets its entry here, with met still 0.
            ++level.offers[TextOf(entry["offer"], "offersTaken.offer", where)].choices[choice];
            level.adsWatched += choice == "ad" ? 1 : 0;
        }
    }
}

nlohmann::ordered_json LevelAggregate::LevelJson(const LevelKey& key, int number, const Figures& level) {
    nlohmann::ordered_json j;
    j["levelNumber"] = number;
    j["levelId"] = key.second;
    j["levelLoopId"] = key.first;
    j["seeds"] = level.seeds;
    j["attempts"] = level.attempts;
    j["notStarted"] = level.notStarted;
    j["firstTry"] = Share(level.firstTryCleared, level.seeds);
    j["firstTryUnaided"] =
        level.unaidedSeen ? Share(level.firstTryUnaided, level.seeds) : nlohmann::ordered_json();
    j["cleared"] = Share(level.cleared, level.seeds);
    if (level.failedBySeen) {
        nlohmann::ordered_json reasons;
        // Walks the fixed list and not the map, so each level has the same keys in the same order,
        // with 0 for a reason that did not occur.
        for (const char* reason : kFailReasons) {
            const auto it = level.failedBy.find(reason);
            reasons[reason] = it == level.failedBy.end() ? 0 : it->second;
        }
        j["failedBy"] = std::move(reasons);
    } else {
        j["failedBy"] = nullptr;
    }
    j["timeLeft"] = Spread(level.timeLeft);
    j["timerSecondsAtStart"] = Spread(level.timerSeconds);
    for (const char* field : kSummedFields) {
        const auto it = level.sums.find(field);
        if (it == level.sums.end() || !it->second.seen) {
            j[field] = nullptr;
        } else if (std::string_view(field) == "livesWaitSeconds") {
            // The wait keeps its fraction; the other sums are counts, added up as doubles and
            // written as whole numbers.
            j[field] = Rounded(it->second.total);
        } else {
            j[field] = std::llround(it->second.total);
        }
    }
    j["livesWaited"] = level.livesWaitSeen ? nlohmann::ordered_json(level.livesWaited) : nullptr;
    j["adsWatched"] = level.offersSeen ? nlohmann::ordered_json(level.adsWatched) : nullptr;
    nlohmann::ordered_json offers = nlohmann::ordered_json::object();
    for (const auto& [name, offer] : level.offers) {
        nlohmann::ordered_json entry;
        entry["met"] = offer.met;
        for (const char* choice : kChoices) {
            const auto it = offer.choices.find(choice);
            entry[choice] = it == offer.choices.end() ? 0 : it->second;
        }
        offers[name] = std::move(entry);
    }
    // Lines that carried only empty lists give an empty object; null means that no line carried a
    // list.
    j["offers"] = level.offersSeen ? offers : nlohmann::ordered_json();
    return j;
}

nlohmann::ordered_json LevelAggregate::Levels() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    int number = 0;
    for (const auto& [key, level] : _levels) {
        // The number is the place among the levels in this aggregate, not a property of the level:
        // adding a seed that reached an earlier key shifts the later ones.
        levels.push_back(LevelJson(key, number++, level));
    }
    return levels;
}

}  // namespace app
