#pragma once

namespace app {

// How a level the bot played ended: in one of the game's two end states, or cut short by the bot, or
// never begun.
enum class LevelOutcome {
    LevelComplete,
    LevelFailed,
    Stuck,    // the tray stayed full (or nothing could be reached) with no match and no offer
    Timeout,  // the level ran past the bot's cap on game time
    // No button the bot could press started a level (nor did the tutorial) in the time it waits for
    // one, or no life came: the run ends there.
    NotStarted,
};

// The name written in the report ("LevelComplete", "Stuck", ...).
const char* ToString(LevelOutcome outcome);

}  // namespace app
