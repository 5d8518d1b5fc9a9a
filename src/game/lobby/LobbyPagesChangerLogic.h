#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
struct PointerEvent;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::lobby {

class LobbyFeature;

// The strip of lobby pages. On the level hub's OnInit (and again when the screen changes size) it
// lays the pages side by side, one screen width apart, the page at position 1 of pagesOrder in the
// middle at strip x 0. Every SetPage snaps the strip to the page (eased, in real time, the distance
// over the speed clamped to the time range) with the scroll view disabled until the snap ends; the
// end of every drag the strip takes applies the swipe rule: a swipe of at least the threshold's share
// of the screen width turns one page, anything else re-selects the current page.
class LobbyPagesChangerLogic : public engine::Component {
public:
    // The width of one page (canvas units).
    float PagesOffset() const { return _pagesOffset; }
    // The strip's x that shows the page at this position of pagesOrder.
    float StripXOf(int index) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Layout();
    void SnapToCurrentPage();
    void OnSwipeEnded(const engine::PointerEvent& event);
    void OnSnapEnded();

    levels::LevelsFeature* _levels = nullptr;
    LobbyFeature* _lobby = nullptr;
    float _pagesOffset = 0.0f;
    glm::ivec2 _laidOutFor{0};
    bool _laidOut = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::lobby
