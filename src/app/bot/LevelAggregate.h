#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A level line that cannot be read: the message names the file, the line and what is wrong with it.
class LevelLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The figures per level of many bot runs, from their JSON lines (one line per level played, as
// `tidytrio bot --out` writes them). Seeds are added in order; the figures depend only on the lines,
// so the same seeds give the same text however many processes played them. A sum whose field no
// line of the level carries (lines of an older program) is null, not zero.
class LevelAggregate {
public:
    // One line per level played. Throws LevelLineError naming file and line for a line that is no
    // JSON object, lacks levelId or outcome, or has a field of the wrong kind.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file);

    // The levels one seed played, in the order played. The file names the lines in errors.
    void AddSeed(const std::vector<nlohmann::json>& lines, const std::string& file);

    // One entry per level played, in the order a player meets them: by levelLoopId (the rounds of the
    // cycled levels), then levelId, with levelNumber its place in that order from 0. Each has the seeds that
    // started it, its attempts, the seeds that cleared it at their first attempt and at all, why attempts
    // failed (time, tray, quit), the time left of those cleared (median, 10th and 90th percentile), the sums
    // of taps, matches, hints, stars, coins spent and earned, lives lost and waited for, ads watched, and
    // each offer by name: attempts that met it and its openings by choice.
    nlohmann::ordered_json Levels() const;

private:
    struct Sum {
        double total = 0.0;
        bool seen = false;  // some line carried the field
    };
    struct OfferFigures {
        int met = 0;
        std::map<std::string, int> choices;  // "ad", "coins", "declined", "shop"
    };
    struct Figures {
        int seeds = 0;
        int attempts = 0;
        int notStarted = 0;
        int firstTryCleared = 0;
        // Cleared at the first try within its clock and with no offer taken but the stars' claim,
        // which comes after the level: what a player meets who pays and watches nothing.
        int firstTryUnaided = 0;
        bool unaidedSeen = false;  // some first attempt carried offersTaken
        int cleared = 0;
        bool failedBySeen = false;
        std::map<std::string, int> failedBy;
        std::vector<double> timeLeft;  // of the attempts cleared on a countdown
        std::vector<double> timerSeconds;
        std::map<std::string, Sum> sums;
        int livesWaited = 0;
        bool livesWaitSeen = false;
        int adsWatched = 0;
        bool offersSeen = false;
        std::map<std::string, OfferFigures> offers;
    };

    static bool Unaided(const nlohmann::json& line);
    void AddAttempt(Figures& level, const nlohmann::json& line, const std::string& where);
    // levelLoopId, levelId: the cycled levels come round again as new levels to play.
    using LevelKey = std::pair<int, int>;
    static LevelKey KeyOf(const nlohmann::json& line, const std::string& where);
    static nlohmann::ordered_json LevelJson(const LevelKey& key, int number, const Figures& level);

    std::map<LevelKey, Figures> _levels;
};

}  // namespace app
