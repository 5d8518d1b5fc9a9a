#include "app/bot/LevelBot.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInputSystem.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>
#include <cmath>

namespace app {

using game::levels::EnumLevelState;

LevelBot::LevelBot(const EnvironmentOptions& environment, BotSettings settings,
                   std::unique_ptr<BotPolicy> policy)
    : _runner(environment),
      _settings(settings),
      _policy(std::move(policy)),
      _observer(_runner),
      _time(&_runner.Environment().runtime.time) {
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
    _subscriptions.clear();
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe([this] { OnLastMatchedItemsSet(); }));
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
    }
}

void LevelBot::OnLastMatchedItemsSet() {
    const auto& matched = _items->lastMatchedItems;
    if (!matched.empty() && !matched.front()->usedByOpponent) {
        ++_matches;
    }
}

LevelReport LevelBot::PlayLevel() {
    if (_cutShort) {
        _cutShort = false;
        _levels->StartClassic();
    }
    WaitForLevelStart();
    _levelStartsPlayed = _levelStarts;
    LevelReport report;
    report.levelId = _levels->levelId;
    report.levelLoopId = _levels->levelLoopId;
    report.items = _levels->generatedItemsCount;
    _viewsAtLevelStart = _observer.ShownViews();
    _runner.Settle(static_cast<float>(_settings.settleMaxSeconds));
    report.outcome = PlayToEnd(report);
    report.seconds = (_endState ? _endTime : Now()) - _levelStartTime;
    report.matches = _matches;
    report.completeLevelsCount = _levels->completeLevelsCount;
    return report;
}

void LevelBot::WaitForLevelStart() {
    const int64_t waitStart = Frame();
    while (_levelStarts == _levelStartsPlayed) {
        // A lobby or an offer between levels is the policy's to click through.
        if (!ClickChosenButton(Observe()) && !ClickLevelStartButton()) {
            Session().StepFrames(TapIntervalFrames());
        }
        if (_levelStarts == _levelStartsPlayed &&
            static_cast<double>(Frame() - waitStart) > _settings.levelStartWaitSeconds * 60.0) {
            engine::Log::Warning("Bot: no level started within {} s; the bot starts one",
                                 _settings.levelStartWaitSeconds);
            _levels->StartClassic();
        }
    }
}

LevelOutcome LevelBot::PlayToEnd(LevelReport& report) {
    double blockedSince = -1.0;
    const int interval = TapIntervalFrames();
    while (!_endState) {
        if (RanPastCap()) {
            _cutShort = true;
            return LevelOutcome::Timeout;
        }
        const BoardSnapshot board = Observe();
        for (const std::string& offer : board.offers) {
            if (std::find(report.offers.begin(), report.offers.end(), offer) == report.offers.end()) {
                report.offers.push_back(offer);
            }
        }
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
            ++report.taps;
            StepWhileRunning(interval - 2);
        } else {
            StepWhileRunning(interval);
        }
    }
    return *_endState == EnumLevelState::LevelComplete ? LevelOutcome::LevelComplete
                                                       : LevelOutcome::LevelFailed;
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
