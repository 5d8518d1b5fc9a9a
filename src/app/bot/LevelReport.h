#pragma once

#include "app/bot/LevelOutcome.h"
#include "app/bot/OfferTaken.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the bot saw of one level: from the moment it went for the level's start button (a wait for a
// life, an offer of lives) to the level's end and the views that end brings (the stars' claim).
struct LevelReport {
    // The offers by name: the extra tray place's ad button, and the views of OfferView.
    static constexpr const char* kAdditionalPlace = "AdditionalPlace";
    static constexpr const char* kTimeIsUp = "TimeIsUp";
    static constexpr const char* kNoFreePlaces = "NoFreePlaces";
    static constexpr const char* kGetMoreLives = "GetMoreLives";
    static constexpr const char* kGetMoreHints = "GetMoreHints";
    static constexpr const char* kClaimStars = "ClaimStars";

    int levelId = 0;
    int levelLoopId = 0;
    LevelOutcome outcome = LevelOutcome::Stuck;
    int items = 0;  // generatedItemsCount of the level
    int taps = 0;   // taps the bot made, hit or miss
    int matches = 0;
    double seconds = 0.0;           // game seconds from the level's start to its end
    int timerSecondsAtStart = 0;    // the countdown the level was given
    std::optional<int> timeLeft;    // countdown seconds left at the end; none when no countdown ran
    int coins = 0;                  // balance after the level ended
    int lives = 0;                  // lives held after the level ended
    double livesWaitSeconds = 0.0;  // wall-clock seconds moved on for a life before the level started
    // Offers met, each once, in the order met: by the names above, or by the path of any other view
    // that showed up.
    std::vector<std::string> offers;
    std::vector<OfferTaken> offersTaken;  // one per opening of an offer, in order
    int completeLevelsCount = 0;          // after the level ended

    // Adds the offer to `offers` unless it is there already.
    void Met(const std::string& offer);
    bool WasMet(const std::string& offer) const;
    bool WasTaken(const std::string& offer) const;

    // The report as one JSON object; seconds are rounded to milliseconds so equal runs give equal text.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
