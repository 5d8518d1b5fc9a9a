#include "app/bot/LevelBot.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/UiInputSystem.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/TimerFeature.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// A life is looked for this many frames after the clock moved on: the lives clock ticks each second.
constexpr int kLifeLookFrames = 120;
// Moves of the clock after which a life that never comes is given up on (the data allows none).
constexpr int kLifeWaitMaxMoves = 1000;

}  // namespace

using game::levels::EnumLevelState;

LevelBot::LevelBot(const EnvironmentOptions& environment, BotSettings settings,
                   std::unique_ptr<BotPolicy> policy)
    : _runner(environment),
      _settings(settings),
      _policy(std::move(policy)),
      _observer(_runner),
      _time(&_runner.Environment().runtime.time),
      _network(_runner.Environment().adNetwork) {
    _network.Faults().player = engine::HouseAdFaults::Player::Away;
    _sceneBuilt = Session().Scenes().OnSceneBuilt.Subscribe([this](engine::Scene& scene) { Watch(scene); });
    _runner.Start();
}

void LevelBot::Watch(engine::Scene& scene) {
    // The game scene is built while the loader runs, before its first frame starts the level.
    auto* levels = scene.Find<game::levels::LevelsFeature>();
    auto* items = scene.Find<game::items::ItemsFeature>();
    if (!levels || !items) {
        return;
    }
    _levels = levels;
    _items = items;
    _timer = scene.Find<game::clock::TimerFeature>();
    _subscriptions.clear();
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { OnLastMatchedItemsSet(); }));
    if (_timer) {
        _subscriptions.push_back(_timer->OnUpdated.Subscribe([this] {
            _countdownSeen =
                BoardObserver::Field(BoardObserver::HubsOf(*_timer), "timer", "timerSecondsLeft");
            ResolveTimeIsUp();
        }));
        _subscriptions.push_back(_timer->OnFinished.Subscribe([this] { OnTimerFinished(); }));
    }
}

LevelBot::~LevelBot() = default;

void LevelBot::OnLevelStateSet() {
    const EnumLevelState state = _levels->state;
    if (state == EnumLevelState::Running) {
        ++_levelStarts;
        _levelStartTime = Now();
        _levelStartFrame = Frame();
        _endState.reset();
        _matches = 0;
    } else if ((state == EnumLevelState::LevelComplete || state == EnumLevelState::LevelFailed) &&
               !_endState) {
        _endState = state;
        _endTime = Now();
        // The countdown of the next level starts before its Running state reaches the bot.
        _countdownAtEnd = _countdownSeen;
        _countdownSeen.reset();
    }
    ResolveTimeIsUp();
}

void LevelBot::OnLastMatchedItemsSet() {
    const auto& matched = _items->lastMatchedItems;
    if (!matched.empty() && !matched.front()->usedByOpponent) {
        ++_matches;
    }
}

void LevelBot::OnTimerFinished() {
    if (_levels->currentLevelVsOpponent) {
        return;
    }
    _report.Met(LevelReport::kTimeIsUp);
    const auto hubs = _observer.Hubs();
    _openTimeIsUp = OpenTimeIsUp{BoardObserver::Field(hubs, "coins", "coins"),
                                 BoardObserver::Field(hubs, "timer", "additionalTimeBoughtTimes")};
    ResolveTimeIsUp();
}

void LevelBot::ResolveTimeIsUp() {
    // The offer's answer shows in the game: the level fails (declined, or closed by the game itself
    // while the offer has no view), goes to the lobby for too few coins, or goes on with bought time.
    if (!_openTimeIsUp) {
        return;
    }
    std::optional<OfferChoice> choice;
    if (_levels->state == EnumLevelState::LevelFailed) {
        choice = OfferChoice::Declined;
    } else if (_levels->state == EnumLevelState::Lobby) {
        choice = OfferChoice::Shop;
    } else {
        const auto hubs = _observer.Hubs();
        if (BoardObserver::Field(hubs, "timer", "additionalTimeBoughtTimes") > _openTimeIsUp->boughtTimes) {
            const bool paid = BoardObserver::Field(hubs, "coins", "coins") < _openTimeIsUp->coins;
            choice = paid ? OfferChoice::Coins : OfferChoice::Ad;
        }
    }
    if (choice) {
        _report.offersTaken.push_back({LevelReport::kTimeIsUp, *choice});
        _openTimeIsUp.reset();
    }
}

LevelReport LevelBot::PlayLevel() {
    _report = LevelReport{};
    if (_cutShort) {
        StartCutShortLevel();
    }
    WaitForLevelStart();
    _levelStartsPlayed = _levelStarts;
    _report.levelId = _levels->levelId;
    _report.levelLoopId = _levels->levelLoopId;
    _report.items = _levels->generatedItemsCount;
    _viewsAtLevelStart = _observer.ShownViews();
    _runner.Settle(static_cast<float>(_settings.settleMaxSeconds));
    _report.outcome = PlayToEnd();
    FinishReport();
    return _report;
}

void LevelBot::FinishReport() {
    _report.seconds = (_endState ? _endTime : Now()) - _levelStartTime;
    _report.matches = _matches;
    _report.completeLevelsCount = _levels->completeLevelsCount;
    const auto hubs = _observer.Hubs();
    _report.timerSecondsAtStart = BoardObserver::Field(hubs, "timer", "timerSecondsAtStart");
    _report.timeLeft = _endState ? _countdownAtEnd : _countdownSeen;
    _report.coins = BoardObserver::Field(hubs, "coins", "coins");
    _report.lives = BoardObserver::Field(hubs, "lives", "livesCount");
    if (_report.WasMet(LevelReport::kAdditionalPlace) && !_report.WasTaken(LevelReport::kAdditionalPlace)) {
        _report.offersTaken.push_back({LevelReport::kAdditionalPlace, OfferChoice::Declined});
    }
    if (_cutShort) {
        _countdownSeen.reset();
        _openTimeIsUp.reset();
    }
}

void LevelBot::StartCutShortLevel() {
    _cutShort = false;
    // A fresh start is a level start like any other: it waits for a life.
    WaitForLife();
    _levels->StartClassic();
}

void LevelBot::WaitForLevelStart() {
    int64_t waitStart = Frame();
    while (_levelStarts == _levelStartsPlayed) {
        // An ad, a lobby or an offer between levels is the bot's to close or the policy's to click;
        // then a button that starts a level, as a player would press it.
        const BoardSnapshot board = Observe();
        if (WatchAd(board) || ClickChosenButton(board)) {
            continue;
        }
        if (board.outOfLives) {
            WaitForLife();
            waitStart = Frame();
            continue;
        }
        if (!ClickLevelStartButton()) {
            Session().StepFrames(TapIntervalFrames());
        }
        if (_levelStarts == _levelStartsPlayed && CanPlay() &&
            static_cast<double>(Frame() - waitStart) > _settings.levelStartWaitSeconds * 60.0) {
            engine::Log::Warning("Bot: no level started within {} s; the bot starts one",
                                 _settings.levelStartWaitSeconds);
            _levels->StartClassic();
        }
    }
}

void LevelBot::WaitForLife() {
    // As a player waits: the wall clock moves on to the next life, which the lives clock then grants.
    auto& clock = Session().Runtime().clock;
    for (int moves = 0; !CanPlay(); ++moves) {
        if (moves == kLifeWaitMaxMoves) {
            engine::Log::Warning("Bot: no life came in {} moves of the clock; the bot waits no longer",
                                 moves);
            return;
        }
        const int seconds = std::max(1, BoardObserver::Field(_observer.Hubs(), "lives", "secondsLeft"));
        clock.AdvanceSeconds(seconds);
        _report.livesWaitSeconds += seconds;
        for (int i = 0; i < kLifeLookFrames && !CanPlay(); ++i) {
            Session().Step();
        }
    }
}

LevelOutcome LevelBot::PlayToEnd() {
    double blockedSince = -1.0;
    const int interval = TapIntervalFrames();
    while (!_endState) {
        if (RanPastCap()) {
            _cutShort = true;
            return LevelOutcome::Timeout;
        }
        const BoardSnapshot board = Observe();
        if (WatchAd(board)) {
            blockedSince = -1.0;
            continue;
        }
        NoteOffers(board);
        if (ClickChosenButton(board)) {
            continue;
        }
        if (!Blocked(board)) {
            blockedSince = -1.0;
        } else if (blockedSince < 0.0) {
            blockedSince = Now();
        } else if (Now() - blockedSince >= _settings.stuckSeconds) {
            _cutShort = true;
            return LevelOutcome::Stuck;
        }
        if (auto move = _policy->ChooseItem(board)) {
            Session().TapAt(move->point);  // two frames: down, then up
            ++_report.taps;
            StepWhileRunning(interval - 2);
        } else {
            StepWhileRunning(interval);
        }
    }
    return *_endState == EnumLevelState::LevelComplete ? LevelOutcome::LevelComplete
                                                       : LevelOutcome::LevelFailed;
}

void LevelBot::NoteOffers(const BoardSnapshot& board) {
    if (board.ExtraPlaceWanted()) {
        _report.Met(LevelReport::kAdditionalPlace);
    }
    for (const std::string& offer : board.offers) {
        _report.Met(offer);
    }
}

bool LevelBot::WatchAd(const BoardSnapshot& board) {
    // From the request through the gate to the ad's end (and a late reward's grace) the game waits
    // for the ad; the bot waits with it, and closes the ad once its countdown has run out.
    if (!board.adPending && !_network.AdOnScreen()) {
        return false;
    }
    const double countdown = _network.CountdownLeft().value_or(0.0);
    const auto close = _network.ClosePoint();
    if (_network.AdOnScreen() && countdown <= 0.0 && close) {
        Session().TapAt(*close);
        return true;
    }
    const int interval = TapIntervalFrames();
    const int due =
        _network.AdOnScreen() ? static_cast<int>(std::ceil(countdown / engine::Time::kFixedStep)) : interval;
    Session().StepFrames(std::clamp(due, 1, interval));
    return true;
}

bool LevelBot::ClickChosenButton(const BoardSnapshot& board) {
    auto path = _policy->ChooseButton(board);
    if (!path) {
        return false;
    }
    // As a player would: a press and release on the button's rect through the UI's hit test, so a
    // covered or disabled button takes nothing.
    if (!Session().Scene().FindObject(*path)) {
        engine::Log::Warning("Bot: the policy chose button \"{}\", which does not exist", *path);
        return false;
    }
    if (!engine::UiInputSystem::ClickPath(Session().Scene(), *path)) {
        engine::Log::Warning("Bot: button \"{}\" took no click (covered, disabled or hidden)", *path);
    } else if (board.extraPlace && *path == board.extraPlace->path) {
        _report.offersTaken.push_back({LevelReport::kAdditionalPlace, OfferChoice::Ad});
    }
    Session().Step();
    return true;
}

bool LevelBot::ClickLevelStartButton() {
    static constexpr const char* kLevelStartButtons[] = {"Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn",
                                                         "Canvas/LevelCompleteView/NextLevelBtn",
                                                         "Canvas/LevelFailedView/RestartBtn"};
    engine::Scene& scene = Session().Scene();
    for (const char* path : kLevelStartButtons) {
        const engine::GameObject* button = scene.FindObject(path);
        if (button && engine::UiInputSystem::PressReaches(scene, *button)) {
            engine::UiInputSystem::ClickPath(scene, path);
            // A few frames, so a tap that starts nothing (no life) is not repeated every frame.
            Session().StepFrames(TapIntervalFrames());
            return true;
        }
    }
    return false;
}

void LevelBot::StepWhileRunning(int frames) {
    // Stopping at the end keeps the next level's start out of this level's report.
    for (int i = 0; i < frames && !_endState; ++i) {
        Session().Step();
    }
}

bool LevelBot::Blocked(const BoardSnapshot& board) const {
    // All matched: the level completes by itself in a moment. An offer is the policy's way out.
    if (board.itemsLeft == 0 || board.MatchPending() || !board.offers.empty()) {
        return false;
    }
    return board.freePlaces == 0 || board.candidates.empty();
}

bool LevelBot::RanPastCap() const {
    // Frames count too: at time scale 0 game time stands still and the level would never end.
    const double cap = _settings.levelCapSeconds;
    return Now() - _levelStartTime >= cap || static_cast<double>(Frame() - _levelStartFrame) >= cap * 60.0;
}

bool LevelBot::CanPlay() const {
    return !BoardObserver::OutOfLives(_observer.Hubs());
}

BoardSnapshot LevelBot::Observe() {
    BoardSnapshot board = _observer.Capture();
    for (const std::string& view : board.shownViews) {
        if (std::find(_viewsAtLevelStart.begin(), _viewsAtLevelStart.end(), view) ==
            _viewsAtLevelStart.end()) {
            board.offers.push_back(view);
        }
    }
    return board;
}

void LevelBot::Quit() {
    Session().Runtime().OnApplicationQuit.Raise();
}

double LevelBot::Now() const {
    return _time->GameTime();
}

int64_t LevelBot::Frame() const {
    return _time->FrameCount();
}

int LevelBot::TapIntervalFrames() const {
    return std::max(2,
                    static_cast<int>(std::lround(_settings.tapIntervalSeconds / engine::Time::kFixedStep)));
}

}  // namespace app
