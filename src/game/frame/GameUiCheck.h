#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The start-up check of the game's UI as built from ui.json, before any logic shows or moves a part
// of it: a UI that would let the game start and then strand the player is refused here, with a
// DataError naming ui.json and the node. Every view starts hidden (the game shows it); every button
// has a size, its centre on the screen's canvas (or inside what its scroll view brings there), and no
// other button shown with it over that centre.
class GameUiCheck {
public:
    static void Check(const engine::GameObject& root);
};

}  // namespace game
