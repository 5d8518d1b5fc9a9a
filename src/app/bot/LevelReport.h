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

    // What started the level: the button pressed, or the tutorial at a new player's first launch.
    static constexpr const char* kLobbyPlay = "lobbyPlay";
    static constexpr const char* kNextLevel = "nextLevel";
    static constexpr const char* kFailedRestart = "failedRestart";
    static constexpr const char* kPauseRestart = "pauseRestart";
    static constexpr const char* kTutorial = "tutorial";
    // The bot closed and opened the game again on a stuck level that has no pause (the tutorial's),
    // and the tutorial started it anew.
    static constexpr const char* kRelaunch = "relaunch";
    // Nothing the bot knows of started it (it started by itself), or it never started.
    static constexpr const char* kUnknown = "unknown";

    int levelId = 0;
    int levelLoopId = 0;
    std::string startedBy = kUnknown;
    LevelOutcome outcome = LevelOutcome::Stuck;
    int items = 0;  // generatedItemsCount of the level
    int taps = 0;   // taps the bot made, hit or miss
    int matches = 0;
    int hintsUsed = 0;              // presses of the hint button that spent a hint
    double seconds = 0.0;           // game seconds from the level's start to its end
    int timerSecondsAtStart = 0;    // the countdown the level was given
    std::optional<int> timeLeft;    // countdown seconds left at the end; none when no countdown ran
    int coins = 0;                  // balance after the level ended
    int coinsSpent = 0;             // coins that left the balance
    int lives = 0;                  // lives held after the level ended
    int livesLost = 0;              // lives paid (a failed level, a restart)
    double livesWaitSeconds = 0.0;  // wall-clock seconds moved on for a life before the level started
    int stars = 0;                  // the stars the level's claim gave (multiplied or not)
    // Offers met, each once, in the order met: by the names above, or by the path of any other view
    // that showed up.
    std::vector<std::string> offers;
    std::vector<OfferTaken> offersTaken;  // one per opening of an offer, in order
    // The prompts answered (the consent view, the no-internet popup), in order: the prompt's name
    // and the answer (PromptView).
    struct PromptAnswer {
        std::string prompt;
        std::string answer;
        bool operator==(const PromptAnswer&) const = default;
    };
    std::vector<PromptAnswer> prompts;
    int completeLevelsCount = 0;  // after the level ended

    // Adds the offer to `offers` unless it is there already.
    void Met(const std::string& offer);
    bool WasMet(const std::string& offer) const;
    bool WasTaken(const std::string& offer) const;

    // The report as one JSON object; seconds are rounded to milliseconds so equal runs give equal text.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace app
