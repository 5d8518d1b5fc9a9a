#pragma once

#include "engine/ui/UiComponentRegistry.h"

namespace game {

// The UI component types the game's layouts may name: the engine's, and the game's input relays
// (MyButton, SpriteTapCatcher, ScrollRectUpgraded).
class GameUiComponents {
public:
    static engine::UiComponentRegistry Registry();
};

}  // namespace game
