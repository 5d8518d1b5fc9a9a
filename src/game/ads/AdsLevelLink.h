#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace game::ads {

// What the ads read of the level flow. The board asks the ads for its extra place, so the ads cannot
// know the board in turn: the scene's composition hands them these reads of the level hub instead.
// Unset reads answer as at a first launch in the lobby.
struct AdsLevelLink {
    std::function<int()> completeLevelsCount;
    std::function<bool()> levelRunning;
    std::function<bool()> currentLevelVsOpponent;
    // The level state has just become Lobby from LevelComplete or LevelFailed.
    std::function<bool()> backInLobbyFromLevelEnd;
    // Raised on every level state change.
    engine::Event<>* levelStateSet = nullptr;

    int CompleteLevelsCount() const { return completeLevelsCount ? completeLevelsCount() : 0; }
    bool LevelRunning() const { return levelRunning && levelRunning(); }
    bool CurrentLevelVsOpponent() const { return currentLevelVsOpponent && currentLevelVsOpponent(); }
    bool BackInLobbyFromLevelEnd() const { return backInLobbyFromLevelEnd && backInLobbyFromLevelEnd(); }
};

}  // namespace game::ads
