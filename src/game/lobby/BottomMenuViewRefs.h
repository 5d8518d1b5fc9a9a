#pragma once

#include "game/lobby/BottomMenuBtnRefs.h"

#include <vector>

namespace engine {
class View;
}

namespace game::lobby {

// The bottom menu: one button per page, in the order of the settings' pagesOrder.
struct BottomMenuViewRefs {
    std::vector<BottomMenuBtnRefs> btns;
    engine::View* view = nullptr;
};

}  // namespace game::lobby
