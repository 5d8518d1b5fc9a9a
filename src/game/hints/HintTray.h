#pragma once

#include <vector>

namespace game::items {
class ItemRefs;
}

namespace game::levels {
class LevelsFeature;
}

namespace game::hints {

// The tray as a hint sees it. Only the player's own items count toward a group: in a tourney level
// the opponent's items share the tray but never match with the player's. Free places are the opened
// places that hold no item at all, whoever's it is.
class HintTray {
public:
    explicit HintTray(const levels::LevelsFeature& levels);

    // The player's items in the opened places, in place order.
    const std::vector<items::ItemRefs*>& PlayerItems() const { return _playerItems; }
    int FreePlaces() const { return _freePlaces; }
    // The player's items of the group in the tray.
    int CountOf(int groupId) const;
    // Some group has exactly `count` of the player's items in the tray.
    bool HasGroupOf(int count) const;
    // A hint can finish a group: two free places or more; one, with a pair waiting for its third;
    // none, with a triple about to match.
    bool CanHelp() const;

private:
    std::vector<items::ItemRefs*> _playerItems;
    int _freePlaces = 0;
};

}  // namespace game::hints
