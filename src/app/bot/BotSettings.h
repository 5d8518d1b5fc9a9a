#pragma once

namespace app {

// The bot's pace and patience, in game seconds.
struct BotSettings {
    // A person needs about 0.3-0.6 s per tap; flights and matches play out meanwhile.
    double tapIntervalSeconds = 0.4;
    // A tray that stays full with no match (or a box with nothing reachable) this long is stuck.
    double stuckSeconds = 2.0;
    // A level still running after this long is cut short.
    double levelCapSeconds = 15.0 * 60.0;
    // At a level start the bot waits at most this long for the heap to come to rest.
    double settleMaxSeconds = 15.0;
    // Pressing what shows for longer than this with no level started (or, after a level's end, with
    // no button to start one showing), the bot gives up: the level is NotStarted and the run ends.
    double levelStartWaitSeconds = 30.0;
};

}  // namespace app
