#include "app/bot/LevelBot.h"

#include "app/bot/OfferView.h"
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

constexpr const char* kLobbyPlayButton = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn";
// The lobby's bottom menu turns the pages; the play button is on the main one.
constexpr const char* kLobbyMainMenuButton = "Canvas/Lobby/BottomMenu/MainMenuBtn";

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
        }));
        _subscriptions.push_back(_timer->OnFinished.Subscribe([this] { OnTimerFinished(); }));
    }
}

LevelBot::~LevelBot() = default;

void LevelBot::OnLevelStateSet() {
    const EnumLevelState state = _levels->state;
    // A level that goes on (bought time, back from the shop) is the one in play, not a new start.
    const bool goesOn = _levels->isLevelContinued && _phase != Phase::BeforeStart;
    if (state == EnumLevelState::Running && !goesOn) {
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
}

void LevelBot::OnLastMatchedItemsSet() {
    const auto& matched = _items->lastMatchedItems;
    if (!matched.empty() && !matched.front()->usedByOpponent) {
        ++_matches;
    }
}

void LevelBot::OnTimerFinished() {
    // Met even when the offer's view never shows: the countdown ran out in this level.
    if (!_levels->currentLevelVsOpponent) {
        _report.Met(LevelReport::kTimeIsUp);
    }
}

LevelReport LevelBot::PlayLevel() {
    _report = LevelReport{};
    _phase = Phase::BeforeStart;
    _livesAsked = false;
    if (_cutShort) {
        StartCutShortLevel();
    }
    WaitForLevelStart();
    _phase = Phase::Playing;
    _levelStartsPlayed = _levelStarts;
    _report.levelId = _levels->levelId;
    _report.levelLoopId = _levels->levelLoopId;
    _report.items = _levels->generatedItemsCount;
    _viewsAtLevelStart = _observer.ShownViews();
    _runner.Settle(static_cast<float>(_settings.settleMaxSeconds));
    _report.outcome = PlayToEnd();
    if (!_cutShort) {
        _phase = Phase::AfterEnd;
        AnswerLevelEnd();
    }
    FinishReport();
    _phase = Phase::BeforeStart;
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
        // What the cut level left open is not answered: the next call starts anew.
        _countdownSeen.reset();
        _openings.clear();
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
    // A level that started and stopped unplayed (left for the lobby) waits for the next start.
    const auto started = [this] {
        return _levelStarts != _levelStartsPlayed && _levels->state == EnumLevelState::Running;
    };
    while (!started()) {
        // An ad, a lobby or an offer between levels is the bot's to close or the policy's to click;
        // then a button that starts a level, as a player would press it.
        const BoardSnapshot board = Observe();
        NoteOffers(board);
        if (AnswerViews(board)) {
            continue;
        }
        if (board.outOfLives) {
            // A tap on the start button opens the get-more-lives offer, answered at the next look.
            if (!_livesAsked && _policy->AsksForLives(board)) {
                _livesAsked = true;
                if (ClickLevelStartButton()) {
                    continue;
                }
            }
            WaitForLife();
            waitStart = Frame();
            continue;
        }
        if (!ClickLevelStartButton()) {
            Session().StepFrames(TapIntervalFrames());
        }
        if (!started() && CanPlay() &&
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
        NoteOffers(board);
        if (AnswerViews(board)) {
            blockedSince = -1.0;
            continue;
        }
        if (_levels->state != EnumLevelState::Running) {
            // Sent to the lobby's shop with the level unfinished: back to it by the play button, which
            // goes on with the level (or waits for a life first, as a start would).
            blockedSince = -1.0;
            if (board.outOfLives) {
                WaitForLife();
            } else if (!ClickLevelStartButton()) {
                StepWhileRunning(interval);
            }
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

void LevelBot::AnswerLevelEnd() {
    // The stars' claim (and an ad) come between the level's end and the buttons that start the next
    // one; they belong to this level. A view that never lets a start button through is waited on for
    // as long as a level start is.
    const int64_t endFrame = Frame();
    while (static_cast<double>(Frame() - endFrame) <= _settings.levelStartWaitSeconds * 60.0) {
        const BoardSnapshot board = Observe();
        NoteOffers(board);
        if (AnswerViews(board)) {
            continue;
        }
        if (LevelStartButton()) {
            return;
        }
        Pause(TapIntervalFrames());
    }
    engine::Log::Warning("Bot: no button to start a level showed within {} s of the level's end",
                         _settings.levelStartWaitSeconds);
}

bool LevelBot::AnswerViews(const BoardSnapshot& board) {
    return WatchAd(board) || AnswerOffer(board) || ClickChosenButton(board);
}

bool LevelBot::AnswerOffer(const BoardSnapshot& board) {
    if (board.openOffers.empty()) {
        return false;
    }
    for (const BoardSnapshot::OpenOffer& shown : board.openOffers) {
        auto opening = std::find_if(_openings.begin(), _openings.end(),
                                    [&shown](const OfferOpening& o) { return o.view == shown.view; });
        const auto offer = std::find_if(OfferView::All().begin(), OfferView::All().end(),
                                        [&shown](const OfferView& o) { return o.view == shown.view; });
        if (opening == _openings.end() || offer == OfferView::All().end()) {
            continue;
        }
        BoardSnapshot::OpenOffer asked = shown;
        if (opening->adTried) {
            std::erase(asked.choices, OfferChoice::Ad);
        }
        const auto choice = _policy->ChooseOffer(asked, board);
        if (!choice || !asked.Offers(*choice)) {
            continue;  // nothing yet, or an answer whose button takes no press: the next look asks again
        }
        const char* button = offer->ButtonOf(*choice);
        opening->coinsAtAnswer = board.coins;
        opening->adTried = opening->adTried || *choice == OfferChoice::Ad;
        if (engine::UiInputSystem::ClickPath(Session().Scene(), button)) {
            opening->answer = *choice;
        } else {
            engine::Log::Warning("Bot: button \"{}\" of the offer took no click", button);
        }
        break;
    }
    // An open offer holds play: the board waits for the answer, at a player's pace.
    Pause(TapIntervalFrames());
    return true;
}

void LevelBot::TrackOffers(const BoardSnapshot& board) {
    const auto shownNow = [&board](const OfferOpening& opening) {
        return std::any_of(board.openOffers.begin(), board.openOffers.end(),
                           [&opening](const BoardSnapshot::OpenOffer& o) { return o.view == opening.view; });
    };
    for (auto it = _openings.begin(); it != _openings.end();) {
        if (shownNow(*it)) {
            ++it;
            continue;
        }
        // Closed: by the answer given, or by the game (a level that started under it) as if declined.
        // Coins that did not leave the balance were too few: the game sent the player to the shop.
        OfferChoice choice = it->answer.value_or(OfferChoice::Declined);
        if (choice == OfferChoice::Coins && board.coins >= it->coinsAtAnswer) {
            choice = OfferChoice::Shop;
        }
        _report.offersTaken.push_back({it->name, choice});
        it = _openings.erase(it);
    }
    for (const BoardSnapshot::OpenOffer& shown : board.openOffers) {
        const bool tracked = std::any_of(_openings.begin(), _openings.end(),
                                         [&shown](const OfferOpening& o) { return o.view == shown.view; });
        if (!tracked) {
            _openings.push_back({shown.name, shown.view, std::nullopt, board.coins, false});
            _report.Met(shown.name);
        }
    }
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

const char* LevelBot::LevelStartButton() {
    static constexpr const char* kLevelStartButtons[] = {
        kLobbyPlayButton, "Canvas/LevelCompleteView/NextLevelBtn", "Canvas/LevelFailedView/RestartBtn"};
    engine::Scene& scene = _runner.Session().Scene();
    for (const char* path : kLevelStartButtons) {
        const engine::GameObject* button = scene.FindObject(path);
        if (button && engine::UiInputSystem::PressReaches(scene, *button)) {
            return path;
        }
    }
    return nullptr;
}

bool LevelBot::ClickLevelStartButton() {
    engine::Scene& scene = Session().Scene();
    const char* path = LevelStartButton();
    if (!path) {
        // The lobby on another page (the shop an offer sent the player to): back to the main one.
        const engine::GameObject* mainMenu = scene.FindObject(kLobbyMainMenuButton);
        if (!mainMenu || !engine::UiInputSystem::PressReaches(scene, *mainMenu)) {
            return false;
        }
        path = kLobbyMainMenuButton;
    }
    engine::UiInputSystem::ClickPath(scene, path);
    // A few frames, so a tap that starts nothing (no life) is not repeated every frame, and a page
    // turns before the next look.
    Pause(TapIntervalFrames());
    return true;
}

void LevelBot::Pause(int frames) {
    if (_phase == Phase::Playing) {
        StepWhileRunning(frames);
    } else {
        Session().StepFrames(frames);
    }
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
    TrackOffers(board);
    for (const BoardSnapshot::OpenOffer& offer : board.openOffers) {
        if (std::find(board.offers.begin(), board.offers.end(), offer.name) == board.offers.end()) {
            board.offers.push_back(offer.name);
        }
    }
    const auto known = [](const std::string& view) {
        return OfferView::IsFlowView(view) ||
               std::any_of(OfferView::All().begin(), OfferView::All().end(),
                           [&view](const OfferView& offer) { return view == offer.view; });
    };
    for (const std::string& view : board.shownViews) {
        if (!known(view) && std::find(_viewsAtLevelStart.begin(), _viewsAtLevelStart.end(), view) ==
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
