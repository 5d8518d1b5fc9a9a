#include "app/bot/LevelBot.h"

#include "app/bot/OfferView.h"
#include "app/bot/PromptView.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// A life is looked for this many frames after the clock moved on: the lives clock ticks each second.
constexpr int kLifeLookFrames = 120;
// Moves of the clock after which a life that never comes is given up on: each move goes to the
// moment the next life is due, so one should do.
constexpr int kLifeWaitMaxMoves = 10;

// The buttons that start a level, in the order the bot looks for them, and the names the report
// gives them.
struct StartButton {
    const char* path;
    const char* name;
};
constexpr StartButton kStartButtons[] = {
    {"Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn", LevelReport::kLobbyPlay},
    {"Canvas/LevelCompleteView/NextLevelBtn", LevelReport::kNextLevel},
    {"Canvas/LevelFailedView/RestartBtn", LevelReport::kFailedRestart},
    {"Canvas/PauseView/Panel/RestartBtn", LevelReport::kPauseRestart},
};
// The lobby's bottom menu turns the pages; the play button is on the main one.
constexpr const char* kLobbyMainMenuButton = "Canvas/Lobby/BottomMenu/MainMenuBtn";
constexpr const char* kPauseButton = "Canvas/Board/PauseBtn";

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
    _tutorial = scene.Find<game::lobby::TutorialFeature>();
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
    if (auto* stars = scene.Find<game::stars::StarsFeature>()) {
        _subscriptions.push_back(stars->OnStarsToClaimSet.Subscribe([this, stars] {
            _report.stars = BoardObserver::Field(BoardObserver::HubsOf(*stars), "stars", "starsToClaim");
        }));
    }
    WatchStartButtons(scene);
    WatchWallet(scene);
}

void LevelBot::WatchStartButtons(engine::Scene& scene) {
    for (const StartButton& start : kStartButtons) {
        const engine::GameObject* object = scene.FindObject(start.path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            continue;
        }
        // Whoever clicked it (the bot, or a test for it): a level that started in this click is its.
        _subscriptions.push_back(button->OnClick.Subscribe([this, name = start.name] {
            if (_startClaimable && _levelStartFrame == Frame()) {
                _startedBy = name;
            }
            _startClaimable = false;
        }));
    }
}

void LevelBot::WatchWallet(engine::Scene& scene) {
    if (auto* coins = scene.Find<game::wallet::CoinsFeature>()) {
        // Each change of the balance tells the balance before it.
        _subscriptions.push_back(coins->OnCoinsSet.Subscribe([this, coins] {
            const auto hubs = BoardObserver::HubsOf(*coins);
            _report.coinsSpent += std::max(0, BoardObserver::Field(hubs, "coins", "lastCoins") -
                                                  BoardObserver::Field(hubs, "coins", "coins"));
        }));
    }
    if (auto* lives = scene.Find<game::wallet::LivesFeature>()) {
        _subscriptions.push_back(lives->OnAmountChanged.Subscribe(
            [this](int delta) { _report.livesLost += std::max(0, -delta); }));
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
        // A button's click handler, which runs after this, names the button instead.
        const bool tutorial = _tutorial && _tutorial->isTutorialActive;
        _startedBy = _relaunching ? LevelReport::kRelaunch
                     : tutorial   ? LevelReport::kTutorial
                                  : LevelReport::kUnknown;
        _relaunching = false;
        _startClaimable = true;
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
    // The first item speaks for the whole set: a match made by the opponent is not counted, nor is
    // an empty set.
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
    _policy->OnLevelStarted();
    _phase = Phase::BeforeStart;
    _livesAsked = false;
    if (_cutShort) {
        RestartCutShortLevel();
    }
    if (!WaitForLevelStart()) {
        _report.outcome = LevelOutcome::NotStarted;
        _report.levelId = _levels->levelId;
        _report.levelLoopId = _levels->levelLoopId;
        FinishReport();
        return _report;
    }
    _phase = Phase::Playing;
    _levelStartsPlayed = _levelStarts;
    _report.startedBy = _startedBy;
    if (_startedBy == LevelReport::kUnknown) {
        engine::Log::Warning("Bot: level {} started with no start button pressed and no tutorial",
                             _levels->levelId);
    }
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
    const bool started = _report.outcome != LevelOutcome::NotStarted;
    _report.seconds = !started ? 0.0 : (_endState ? _endTime : Now()) - _levelStartTime;
    _report.matches = _matches;
    _report.completeLevelsCount = _levels->completeLevelsCount;
    const auto hubs = _observer.Hubs();
    _report.timerSecondsAtStart = BoardObserver::Field(hubs, "timer", "timerSecondsAtStart");
    _report.timeLeft = !started ? std::nullopt : _endState ? _countdownAtEnd : _countdownSeen;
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

void LevelBot::RestartCutShortLevel() {
    _cutShort = false;
    if (PressReaches(kPauseButton)) {
        // The pause's restart is a start button like the others: it is pressed once a life is in hand.
        engine::Log::Info("Bot: level {} was cut short; the pause's restart starts it anew",
                          _levels->levelId);
        engine::UiInputSystem::ClickPath(Session().Scene(), kPauseButton);
        Pause(TapIntervalFrames());
        return;
    }
    engine::Log::Info("Bot: level {} was cut short and no pause can be opened; the game is relaunched",
                      _levels->levelId);
    Relaunch();
}

void LevelBot::Relaunch() {
    // As a player closes the game and opens it again: it saves, and its loader builds a new scene.
    _relaunching = true;
    _openings.clear();
    Session().Relaunch();
    Session().RunLoader();
}

bool LevelBot::WaitForLevelStart() {
    int64_t waitStart = Frame();
    // A level that started and stopped unplayed (left for the lobby) waits for the next start.
    const auto started = [this] {
        return _levelStarts != _levelStartsPlayed && _levels->state == EnumLevelState::Running;
    };
    while (!started()) {
        if (static_cast<double>(Frame() - waitStart) > _settings.levelStartWaitSeconds * 60.0) {
            engine::Log::Error("Bot: no level started within {} s of pressing what shows; the run ends",
                               _settings.levelStartWaitSeconds);
            return false;
        }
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
            if (!WaitForLife()) {
                engine::Log::Error("Bot: no life came for the next level; the run ends");
                return false;
            }
            waitStart = Frame();
            continue;
        }
        if (!ClickLevelStartButton()) {
            Session().StepFrames(TapIntervalFrames());
        }
    }
    return true;
}

bool LevelBot::WaitForLife() {
    // As a player waits: the wall clock moves on to the next life, which the lives clock then grants.
    auto& clock = Session().Runtime().clock;
    for (int moves = 0; !CanPlay(); ++moves) {
        if (moves == kLifeWaitMaxMoves) {
            engine::Log::Warning("Bot: no life came in {} moves of the clock; the bot waits no longer",
                                 moves);
            return false;
        }
        const int seconds = std::max(1, BoardObserver::Field(_observer.LivesHubs(), "lives", "secondsLeft"));
        clock.AdvanceSeconds(seconds);
        _report.livesWaitSeconds += seconds;
        for (int i = 0; i < kLifeLookFrames && !CanPlay(); ++i) {
            Session().Step();
        }
    }
    return true;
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
                if (!WaitForLife()) {
                    _cutShort = true;
                    return LevelOutcome::Stuck;
                }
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
            if (const auto seconds = _policy->SecondsBeforeTap(board)) {
                TapAfter(*move, *seconds);
                continue;
            }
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

void LevelBot::TapAfter(const BoardSnapshot::Candidate& move, double seconds) {
    StepWhileRunning(std::max(0, static_cast<int>(std::lround(seconds / engine::Time::kFixedStep)) - 2));
    if (_endState) {
        return;
    }
    const BoardSnapshot now = Observe();
    NoteOffers(now);
    if (!now.openOffers.empty() || now.adPending || _levels->state != EnumLevelState::Running ||
        ShownPrompt()) {
        return;
    }
    const auto item = std::find_if(now.candidates.begin(), now.candidates.end(),
                                   [&move](const auto& c) { return c.itemId == move.itemId; });
    if (item == now.candidates.end() || !item->topVisible) {
        return;  // it moved under another item meanwhile
    }
    Session().TapAt(item->point);
    ++_report.taps;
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
    return WatchAd(board) || AnswerPrompt() || AnswerOffer(board) || ClickChosenButton(board);
}

const PromptView* LevelBot::ShownPrompt() {
    const engine::Scene& scene = Session().Scene();
    for (const PromptView& prompt : PromptView::All()) {
        const engine::GameObject* object = scene.FindObject(prompt.view);
        const auto* view = object ? object->GetComponent<engine::View>() : nullptr;
        if (view && view->IsShown()) {
            return &prompt;
        }
    }
    return nullptr;
}

bool LevelBot::AnswerPrompt() {
    const PromptView* prompt = ShownPrompt();
    if (!prompt) {
        return false;
    }
    if (PressReaches(prompt->button) && engine::UiInputSystem::ClickPath(Session().Scene(), prompt->button)) {
        _report.prompts.push_back({prompt->name, prompt->answer});
    }
    Session().Step();
    return true;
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
        if (AnswerOpening(*opening, *offer, shown, board)) {
            break;
        }
        if (shown.multiplier && shown.Offers(OfferChoice::Ad) && !opening->adTried) {
            FollowArrow(*opening, *offer, board);
            return true;
        }
    }
    // An open offer holds play: the board waits for the answer, at a player's pace.
    Pause(TapIntervalFrames());
    return true;
}

bool LevelBot::AnswerOpening(OfferOpening& opening, const OfferView& offer, BoardSnapshot::OpenOffer shown,
                             const BoardSnapshot& board) {
    if (opening.adTried) {
        std::erase(shown.choices, OfferChoice::Ad);
    }
    const auto choice = _policy->ChooseOffer(shown, board);
    if (!choice || !shown.Offers(*choice)) {
        return false;  // nothing yet, or an answer whose button takes no press: the next look asks again
    }
    const char* button = offer.ButtonOf(*choice);
    opening.coinsAtAnswer = board.coins;
    opening.adTried = opening.adTried || *choice == OfferChoice::Ad;
    if (engine::UiInputSystem::ClickPath(Session().Scene(), button)) {
        opening.answer = *choice;
    } else {
        engine::Log::Warning("Bot: button \"{}\" of the offer took no click", button);
    }
    return true;
}

void LevelBot::FollowArrow(OfferOpening& opening, const OfferView& offer, const BoardSnapshot& board) {
    for (int frame = 0; frame < TapIntervalFrames(); ++frame) {
        Session().Step();
        const auto* view = Session().Scene().FindObject(offer.view);
        const auto* shownView = view ? view->GetComponent<engine::View>() : nullptr;
        if (!shownView || !shownView->IsShown() ||
            AnswerOpening(opening, offer, _observer.LookAt(offer), board)) {
            return;
        }
    }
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
    if (_network.AdOnScreen()) {
        // The ad covers the screen: nothing else asks for a look until its countdown has run out.
        Session().StepFrames(std::max(1, static_cast<int>(std::ceil(countdown / engine::Time::kFixedStep))));
    } else {
        Session().StepFrames(TapIntervalFrames());
    }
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
    } else if (board.hint && *path == board.hint->path) {
        // The badge counts down at once when the press spent a hint.
        const auto after = _observer.Hint();
        if (after && after->shownCount < board.hint->shownCount) {
            ++_report.hintsUsed;
        }
    }
    Session().Step();
    return true;
}

const char* LevelBot::LevelStartButton() {
    for (const StartButton& start : kStartButtons) {
        if (PressReaches(start.path)) {
            return start.path;
        }
    }
    return nullptr;
}

bool LevelBot::PressReaches(const char* path) {
    engine::Scene& scene = Session().Scene();
    const engine::GameObject* button = scene.FindObject(path);
    return button && engine::UiInputSystem::PressReaches(scene, *button);
}

bool LevelBot::ClickLevelStartButton() {
    engine::Scene& scene = Session().Scene();
    const char* path = LevelStartButton();
    if (!path) {
        // The lobby on another page (the shop an offer sent the player to): back to the main one.
        if (!PressReaches(kLobbyMainMenuButton)) {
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
    // A cap of 900 s is reached at 900 game seconds or 54,000 frames, whichever comes first.
    return Now() - _levelStartTime >= cap || static_cast<double>(Frame() - _levelStartFrame) >= cap * 60.0;
}

bool LevelBot::CanPlay() const {
    return !BoardObserver::OutOfLives(_observer.LivesHubs());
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
        return OfferView::IsFlowView(view) || PromptView::IsPromptView(view) ||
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
    // At least 2, the length of a tap, so interval - 2 is not negative. With a step of 1/60 s, 0.4
    // s gives 24 frames.
    return std::max(2,
                    static_cast<int>(std::lround(_settings.tapIntervalSeconds / engine::Time::kFixedStep)));
}

}  // namespace app
