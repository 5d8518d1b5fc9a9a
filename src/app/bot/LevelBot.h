#pragma once

#include "app/GameEnvironment.h"
#include "app/bot/BoardObserver.h"
#include "app/bot/BotPolicy.h"
#include "app/bot/BotSettings.h"
#include "app/bot/LevelReport.h"
#include "app/headless/ScenarioRunner.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "game/board/EnumLevelState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class LocalAdService;
}  // namespace engine
namespace game::levels {
class LevelsFeature;
}
namespace game::items {
class ItemsFeature;
}
namespace game::clock {
class TimerFeature;
}

namespace app {

// Plays levels of a real game session through the real input path, the way a person would: it
// waits for the heap to come to rest, then looks at the board, lets its policy choose, taps there
// (pointer down for a frame, up for a frame) and lets the game run until the next tap is due. It
// plays against the level countdown; a full-screen ad it waits out and closes by its close button;
// with no life in hand it moves the wall clock on to the next life, as a player would wait.
class LevelBot {
public:
    // Builds the game on the environment and runs the loader to its end (the game scene's start-up
    // runs within it). The ad network's simulated player is sent away: the bot closes ads itself.
    LevelBot(const EnvironmentOptions& environment, BotSettings settings, std::unique_ptr<BotPolicy> policy);
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    // Plays the level that runs now (or, after one ended, the next one to start) until it completes,
    // fails, gets stuck or runs past the cap. A level cut short stays as it is until the next call,
    // which starts a new classic level first. No level starts without a life.
    LevelReport PlayLevel();
    // Ends the run as closing the program would: the game saves, so a kept store holds the progress.
    void Quit();

    // The board as the policy sees it now.
    BoardSnapshot Observe();
    ScenarioRunner& Runner() { return _runner; }
    game::GameSession& Session() { return _runner.Session(); }
    const BotSettings& Settings() const { return _settings; }

private:
    void Watch(engine::Scene& scene);
    void OnLevelStateSet();
    void OnLastMatchedItemsSet();
    void OnTimerFinished();
    void ResolveTimeIsUp();
    void WaitForLevelStart();
    void StartCutShortLevel();
    void WaitForLife();
    LevelOutcome PlayToEnd();
    void NoteOffers(const BoardSnapshot& board);
    bool WatchAd(const BoardSnapshot& board);
    bool ClickChosenButton(const BoardSnapshot& board);
    void FinishReport();
    // Clicks the first reachable button that starts a level (the lobby's play button, the complete
    // view's next level, the failed view's restart), as a player would; false when none shows.
    bool ClickLevelStartButton();
    void StepWhileRunning(int frames);
    bool Blocked(const BoardSnapshot& board) const;
    bool RanPastCap() const;
    bool CanPlay() const;
    double Now() const;
    int64_t Frame() const;
    int TapIntervalFrames() const;

    ScenarioRunner _runner;
    BotSettings _settings;
    std::unique_ptr<BotPolicy> _policy;
    BoardObserver _observer;
    const engine::Time* _time;
    engine::LocalAdService& _network;
    game::levels::LevelsFeature* _levels = nullptr;
    game::items::ItemsFeature* _items = nullptr;
    game::clock::TimerFeature* _timer = nullptr;  // for its events; its fields are read as described

    // The report of the level in play, filled in as it goes.
    LevelReport _report;
    // What the game's events told of the level in play.
    int _levelStarts = 0;
    int _levelStartsPlayed = 0;
    double _levelStartTime = 0.0;
    int64_t _levelStartFrame = 0;
    std::optional<game::levels::EnumLevelState> _endState;
    double _endTime = 0.0;
    int _matches = 0;
    // The countdown's seconds as last shown, while one runs in the level; taken at the level's end,
    // before the timer resets them.
    std::optional<int> _countdownSeen;
    std::optional<int> _countdownAtEnd;
    // The time-is-up offer opened and nothing was chosen yet: what coins and continuations were then.
    struct OpenTimeIsUp {
        int coins = 0;
        int boughtTimes = 0;
    };
    std::optional<OpenTimeIsUp> _openTimeIsUp;
    bool _cutShort = false;
    std::vector<std::string> _viewsAtLevelStart;

    engine::Subscription _sceneBuilt;
    std::vector<engine::Subscription> _subscriptions;  // last: dropped before the scene goes
};

}  // namespace app
