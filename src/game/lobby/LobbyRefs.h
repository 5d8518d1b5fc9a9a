#pragma once

#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class ScrollView;
class View;
}  // namespace engine
namespace game {
class SpriteTapCatcher;
}

namespace game::lobby {

// The lobby's scene objects. `dragCatcher` sits on the strip's scroll view and reports the end of
// each drag the strip takes; `lobbyPages` are the page rects in the order of the settings'
// pagesOrder. `tourneyButtonsSlot` is the main page's empty place for the tourney's buttons.
struct LobbyRefs {
    SpriteTapCatcher* dragCatcher = nullptr;
    std::vector<engine::RectTransform*> lobbyPages;
    engine::RectTransform* pagesContent = nullptr;
    engine::ScrollView* pagesScrollRect = nullptr;
    engine::Button* startLevelBtn = nullptr;
    engine::Label* startLevelText = nullptr;
    engine::View* view = nullptr;
    engine::GameObject* tourneyButtonsSlot = nullptr;
};

}  // namespace game::lobby
