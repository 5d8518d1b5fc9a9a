#pragma once

#include "app/bot/ChestOpened.h"

#include <vector>

namespace game {
class GameSession;
}

namespace app {

// Opens the chests a player would between levels, through the same presses: on the level complete
// view whose lobby button carries the green point of a full chest it goes to the lobby and lets the
// chest's icons fly in; in the lobby every chest view that shows "Collect" is pressed, then the
// reward view's open button, then its claim button once it shows; the flights are let land.
class ChestOpener {
public:
    ChestOpener(game::GameSession& session, int tapIntervalFrames)
        : _session(session), _tapIntervalFrames(tapIntervalFrames) {}

    // One step towards an opening: true when it pressed something (the caller looks again), with
    // each chest opened and claimed appended to `opened`.
    bool Step(std::vector<ChestOpened>& opened);

private:
    bool GoToLobbyForAFullChest();
    bool OpenOne(const char* view, std::vector<ChestOpened>& opened);
    bool Reaches(const char* path) const;
    bool Shown(const char* path) const;
    void Click(const char* path);
    // Steps until the path takes a press, at most `seconds` of game time; false when it never did.
    bool StepUntilReached(const char* path, float seconds);
    void StepUntilLanded();

    game::GameSession& _session;
    int _tapIntervalFrames;
};

}  // namespace app
