#pragma once

namespace app {

// How a level the bot played ended: in one of the game's two end states, or cut short by the bot.
enum class LevelOutcome {
    LevelComplete,
    LevelFailed,
    Stuck,    // the tray stayed full (or nothing could be reached) with no match and no offer
    Timeout,  // the level ran past the bot's cap on game time
};

// The name written in the report ("LevelComplete", "Stuck", ...).
const char* ToString(LevelOutcome outcome);

}  // namespace app
