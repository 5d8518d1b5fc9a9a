#pragma once

#include "engine/ui/ScrollView.h"

namespace game {

// A scroll view nested in another draggable area (a vertical list in a horizontal pager): a drag
// that goes across its own scroll direction is passed up to its ancestors instead of scrolling it.
class ScrollRectUpgraded : public engine::ScrollView {
public:
    // The current drag goes to the ancestors.
    bool routeToParent = false;

protected:
    void OnInitializePotentialDrag(engine::PointerEvent& event) override;
    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;
};

}  // namespace game
