#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}
namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::lobby {

class TutorialFeature;

// The first-level tutorial. A launch with no completed level makes it active, starts the first
// classic level and shows the overlay; a hint loop then shows, cycle after cycle, a hand over the
// item to tap next (another free item of the group of the first item in the tray, else the first
// free item) and a pointer fading in and out with it, all in game time, so it stands still while the
// game is stopped. A showing waits until the player sees the board (nothing covers the game) and
// the heap lies still (no body awake, or a few seconds of trying), so the hand points where the
// item stays; the hand's tip and the pointer's ring stand beside the item (the overlay's layout),
// which stays in sight. Each match of the first level is a step "clicks"; the second ends the tutorial
// and hides the overlay, and completing the level ends it for good. The overlay shows only while
// the level runs: after a failed tutorial level the next start shows it again and restarts a loop
// that had ended. The match count is kept for the launch, so the retry's first match may be the
// second. Nothing is stored.
class TutorialLogic : public engine::Component {
public:
    // The point of the overlay (canvas units) that a screen point maps to: its position across the
    // screen, taken across the overlay rect's corners.
    static glm::vec2 OverlayPointOf(glm::vec2 screenPoint, glm::vec2 screenSize, glm::vec2 rectMin,
                                    glm::vec2 rectMax);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One item of the level as the hint sees it.
    struct TutorialItem {
        int itemId = 0;
        int groupId = 0;
        bool placed = false;  // in the tray or on its way there
        bool inBox = false;   // lying in the box, free to be tapped
        engine::GameObject* object = nullptr;
    };

    void OnPreInit();
    void OnInit();
    void OnLevelStateSet();
    void OnLastMatchedItemsSet();
    void ShowOverlay(bool shown);
    void StartHintLoopIfNone();
    void BeginCycle();
    void ShowHint();
    // Whether a showing may start now: nothing covers the game and the heap lies still, or has been
    // waited for long enough. Counts the wait.
    bool ReadyToPoint();
    // The item the hand points at next, or none.
    std::optional<TutorialItem> ChooseItem() const;
    std::optional<glm::vec2> OverlayPointOfItem(const TutorialItem& item) const;
    // Every item of the level, in list order.
    std::vector<TutorialItem> Items() const;
    // A classic level runs that was started afresh, not continued from the record.
    bool FreshClassicRunning() const;
    // Plays one showing from its start: the hand's fades, stay or glide and press, the pointer's
    // fades. Returns the seconds from the start to the end of the pointer's fade-out.
    float PlayHint(glm::vec2 handPoint);
    void PlaceHand(glm::vec2 canvasPoint);
    glm::vec2 HandPoint() const;
    void SetHandMultiplier(float multiplier);
    void ResetLooks();

    TutorialFeature* _tutorial = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    bool _loopStarted = false;
    bool _loopEnded = false;
    int _matchedItemsCount = 0;
    float _handMultiplier = 1.0f;
    float _waitedForHeap = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::lobby
