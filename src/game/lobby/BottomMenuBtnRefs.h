#pragma once

#include "game/lobby/EnumLobbyPage.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game::lobby {

// One button of the bottom menu, for one page: the bold icon and the text show only while its page
// is selected, the normal icon otherwise.
struct BottomMenuBtnRefs {
    engine::GameObject* boldIcon = nullptr;
    engine::Button* btn = nullptr;
    engine::GameObject* normalIcon = nullptr;
    EnumLobbyPage page = EnumLobbyPage::None;
    engine::GameObject* text = nullptr;
    engine::GameObject* exclamationMark = nullptr;
};

}  // namespace game::lobby
