/*
 * Turns a level's outcome into the fixed text that LevelReport::ToJson writes under "outcome"; a
 * value that matches no enumerator leaves the switch and gives "Unknown".
 */
#include "app/bot/LevelOutcome.h"

namespace app {

const char* ToString(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::LevelComplete:
            return "LevelComplete";
        case LevelOutcome::LevelFailed:
            return "LevelFailed";
        case LevelOutcome::Stuck:
            return "Stuck";
        case LevelOutcome::Timeout:
            return "Timeout";
        case LevelOutcome::NotStarted:
            return "NotStarted";
    }
    return "Unknown";
}

}  // namespace app
