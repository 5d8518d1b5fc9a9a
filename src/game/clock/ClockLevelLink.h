#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {
class View;
}

namespace game::clock {

// What the level clock reads of the level flow and asks of it. The board reads the timer (a level
// left waiting for a continuation is dropped at start-up), so the clock cannot know the board in
// turn: the scene's composition hands it these reads of the level and items hubs instead. Unset reads
// answer as before any level started.
struct ClockLevelLink {
    std::function<bool()> levelRunning;
    std::function<bool()> inLobby;
    std::function<bool()> levelComplete;
    std::function<bool()> levelFailed;
    std::function<bool()> isLevelContinued;
    std::function<bool()> currentLevelVsOpponent;
    std::function<bool()> tutorialActive;
    // The get-more-hints offer is open: the countdown holds meanwhile.
    std::function<bool()> getMoreHintsViewActive;
    // The board is cleared and the level completes in a moment.
    std::function<bool()> levelCompletionPending;
    // Entries of the board's item list of the level being played.
    std::function<int()> itemsCount;
    // Sets the level state to LevelFailed.
    std::function<void()> failLevel;
    // Sets the level state to Lobby, leaving the level unfinished.
    std::function<void()> goToLobby;
    // Marks the level continued and sets it running again: the board is set up again from its
    // saved state.
    std::function<void()> continueClassic;
    // While set, taps on the board are ignored.
    std::function<void(bool)> setCatchDisabled;
    // Opens the lobby's shop page.
    std::function<void()> openShopPage;
    // The shade behind the board's pop-ups.
    engine::View* shade = nullptr;
    // Raised on every level state assignment; raised when the board's items are set for a started or
    // resumed level.
    engine::Event<>* levelStateSet = nullptr;
    engine::Event<>* itemsSet = nullptr;

    bool LevelRunning() const { return levelRunning && levelRunning(); }
    bool InLobby() const { return inLobby && inLobby(); }
    bool LevelComplete() const { return levelComplete && levelComplete(); }
    bool LevelFailed() const { return levelFailed && levelFailed(); }
    bool IsLevelContinued() const { return isLevelContinued && isLevelContinued(); }
    bool CurrentLevelVsOpponent() const { return currentLevelVsOpponent && currentLevelVsOpponent(); }
    bool TutorialActive() const { return tutorialActive && tutorialActive(); }
    bool GetMoreHintsViewActive() const { return getMoreHintsViewActive && getMoreHintsViewActive(); }
    bool LevelCompletionPending() const { return levelCompletionPending && levelCompletionPending(); }
    int ItemsCount() const { return itemsCount ? itemsCount() : 0; }
    void FailLevel() const { Call(failLevel); }
    void GoToLobby() const { Call(goToLobby); }
    void ContinueClassic() const { Call(continueClassic); }
    void OpenShopPage() const { Call(openShopPage); }
    void SetCatchDisabled(bool disabled) const {
        if (setCatchDisabled) {
            setCatchDisabled(disabled);
        }
    }

private:
    static void Call(const std::function<void()>& action) {
        if (action) {
            action();
        }
    }
};

}  // namespace game::clock
