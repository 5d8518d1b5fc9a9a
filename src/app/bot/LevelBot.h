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
namespace game::lobby {
class TutorialFeature;
}

namespace app {

struct PromptView;

// Plays levels of a real game session through the real input path, the way a person would: it
// waits for the heap to come to rest, then looks at the board, lets its policy choose, taps there
// (pointer down for a frame, up for a frame) and lets the game run until the next tap is due. It
// plays against the level countdown. Levels start only from their buttons (the lobby's play, the
// complete view's next level, the failed view's restart, the pause's restart), which it presses as
// a player would, or by the tutorial at a new player's first launch; it records which. The game's
// offers (more time, a cleared tray, lives, hints, the stars' claim) and the hint button it answers
// as its policy chooses, and records what became of each opening; a full-screen ad it waits out and
// closes by its close button; with no life in hand and none bought it moves the wall clock on to
// the next life, as a player would wait. A level cut short (stuck, or past the cap) it restarts
// through the pause, or, in a level without one (the tutorial's), by closing and opening the game.
class LevelBot {
public:
    // Builds the game on the environment and runs the loader to its end (the game scene's start-up
    // runs within it). The ad network's simulated player is sent away: the bot closes ads itself.
    LevelBot(const EnvironmentOptions& environment, BotSettings settings, std::unique_ptr<BotPolicy> policy);
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    // Plays the level that runs now (or, after one ended, the next one to start from its button) until
    // it completes, fails, gets stuck or runs past the cap, then answers what its end brings (the
    // stars' claim) until a button could start the next one. A level cut short stays as it is until
    // the next call, which restarts it first. No level starts without a life. A level that does not
    // start within levelStartWaitSeconds of looking (or for which no life comes) is NotStarted, and
    // the bot can go no further.
    LevelReport PlayLevel();
    // Ends the run as closing the program would: the game saves, so a kept store holds the progress.
    void Quit();

    // The board as the policy sees it now.
    BoardSnapshot Observe();
    ScenarioRunner& Runner() { return _runner; }
    game::GameSession& Session() { return _runner.Session(); }
    const BotSettings& Settings() const { return _settings; }

private:
    // Where the report stands: before the level's start, in play, or after its end.
    enum class Phase { BeforeStart, Playing, AfterEnd };
    // One opening of one of the game's offers, from its view's show to its hide.
    struct OfferOpening {
        std::string name;
        std::string view;
        std::optional<OfferChoice> answer;  // the last button clicked in it
        int coinsAtAnswer = 0;
        bool adTried = false;  // an ad ends with or without its reward: it is asked for once an opening
    };

    void Watch(engine::Scene& scene);
    void WatchStartButtons(engine::Scene& scene);
    void WatchWallet(engine::Scene& scene);
    void OnLevelStateSet();
    void OnLastMatchedItemsSet();
    void OnTimerFinished();
    // Presses buttons until a level starts; false when none did in the time allowed.
    bool WaitForLevelStart();
    // The level left cut short by the last call: the pause opened, whose restart then starts it
    // anew, or the game relaunched where the level has no pause.
    void RestartCutShortLevel();
    void Relaunch();
    // False when no life came in the moves the bot allows.
    bool WaitForLife();
    LevelOutcome PlayToEnd();
    // Waits the policy's time before the tap, then taps the chosen item where it shows now, unless an
    // offer came up meanwhile or its top no longer shows (the next look chooses again).
    void TapAfter(const BoardSnapshot::Candidate& move, double seconds);
    void AnswerLevelEnd();
    void NoteOffers(const BoardSnapshot& board);
    // An ad to wait out, an offer to answer, a button of the policy's: true when the look was spent on
    // one of them, so the board waits.
    bool AnswerViews(const BoardSnapshot& board);
    // A prompt shown (the consent view, the no-internet popup): answered as PromptView says once a
    // press reaches its button, else waited for a frame; true when one shows.
    bool AnswerPrompt();
    const PromptView* ShownPrompt();
    bool WatchAd(const BoardSnapshot& board);
    bool AnswerOffer(const BoardSnapshot& board);
    // Asks the policy about one opening as `shown` shows it and clicks its answer; true when it chose.
    bool AnswerOpening(OfferOpening& opening, const OfferView& offer, BoardSnapshot::OpenOffer shown,
                       const BoardSnapshot& board);
    // The roulette's multiplier follows its arrow, which stands on one zone for a few frames only:
    // while the policy waits for one, the bot looks at the offer every frame, as a player watches
    // the arrow, for a tap interval at most.
    void FollowArrow(OfferOpening& opening, const OfferView& offer, const BoardSnapshot& board);
    bool ClickChosenButton(const BoardSnapshot& board);
    // Follows the openings of the game's offers on each look: a new view opens one, a view gone
    // closes one into the report.
    void TrackOffers(const BoardSnapshot& board);
    void FinishReport();
    // The first button that starts a level (the lobby's play button, the complete view's next level,
    // the failed view's restart, the pause's restart) a press reaches now, or nullptr.
    const char* LevelStartButton();
    bool PressReaches(const char* path);
    // Clicks that button as a player would (turning the lobby to its main page first when it shows
    // another); false when none shows.
    bool ClickLevelStartButton();
    // Lets the game run: in play, only to the level's end, which keeps the next level's start out of
    // this level's report.
    void Pause(int frames);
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
    game::lobby::TutorialFeature* _tutorial = nullptr;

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
    Phase _phase = Phase::BeforeStart;
    std::vector<OfferOpening> _openings;
    bool _livesAsked = false;  // the policy was asked about lives before this level's start
    bool _cutShort = false;
    // What started the level that started last (LevelReport::kLobbyPlay, ...). A start button's
    // click handler runs after the game's, which starts the level: it claims a start of its frame.
    std::string _startedBy = LevelReport::kUnknown;
    bool _startClaimable = false;
    bool _relaunching = false;  // the next start is the relaunched game's
    std::vector<std::string> _viewsAtLevelStart;

    engine::Subscription _sceneBuilt;
    std::vector<engine::Subscription> _subscriptions;  // last: dropped before the scene goes
};

}  // namespace app
