#pragma once

namespace game::levels {

// The level complete view's authored values: none yet (its layout and texts are in ui.json).
struct LevelCompleteViewSettings {};

}  // namespace game::levels
