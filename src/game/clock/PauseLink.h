#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {
class View;
}

namespace game::clock {

// What the pause reads of the level flow, the items and the lives, and asks of them. The board
// reads the timer and the wallet reads the board, so the clock knows neither: the scene's
// composition hands it these instead. Unset reads answer as before any level started; unset
// requests do nothing.
struct PauseLink {
    std::function<bool()> levelRunning;
    std::function<bool()> inLobby;
    std::function<bool()> currentLevelVsOpponent;
    std::function<bool()> tutorialActive;
    // Some item of the level is not matched yet.
    std::function<bool()> hasUnmatchedItem;
    // A life is in hand, or lives are unlimited.
    std::function<bool()> canPlay;
    // Taps on the board are ignored while set.
    std::function<void(bool)> setCatchDisabled;
    // SetLevelState(Lobby); StartClassic(); the lives' OnPayLife; the get-more-lives offer.
    std::function<void()> goToLobby;
    std::function<void()> startClassic;
    std::function<void()> payLife;
    std::function<void()> showGetMoreLivesView;
    // The board's shade, shown under the pause view.
    engine::View* shade = nullptr;
    // Raised on every level state assignment.
    engine::Event<>* levelStateSet = nullptr;

    bool LevelRunning() const { return levelRunning && levelRunning(); }
    bool InLobby() const { return inLobby && inLobby(); }
    bool CurrentLevelVsOpponent() const { return currentLevelVsOpponent && currentLevelVsOpponent(); }
    bool TutorialActive() const { return tutorialActive && tutorialActive(); }
    bool HasUnmatchedItem() const { return hasUnmatchedItem && hasUnmatchedItem(); }
    bool CanPlay() const { return !canPlay || canPlay(); }
    void SetCatchDisabled(bool disabled) const { Call(setCatchDisabled, disabled); }
    void GoToLobby() const { Call(goToLobby); }
    void StartClassic() const { Call(startClassic); }
    void PayLife() const { Call(payLife); }
    void ShowGetMoreLivesView() const { Call(showGetMoreLivesView); }

private:
    template <class F, class... Args>
    static void Call(const F& f, Args... args) {
        if (f) {
            f(args...);
        }
    }
};

}  // namespace game::clock
