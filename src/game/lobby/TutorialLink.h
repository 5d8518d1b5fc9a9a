#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace engine {
class CameraComponent;
class GameObject;
}  // namespace engine

namespace game::lobby {

// One item of the level as the tutorial's hint sees it.
struct TutorialItem {
    int itemId = 0;
    int groupId = 0;
    bool placed = false;  // in the tray or on its way there
    bool inBox = false;   // lying in the box, free to be tapped
    engine::GameObject* object = nullptr;
};

// What the tutorial reads of the level flow and the items and asks of them. The board reads the
// tutorial's flag, so the tutorial cannot know the board in turn: the scene's composition hands it
// these instead. Unset reads answer as at a first launch before any level.
struct TutorialLink {
    std::function<int()> completeLevelsCount;
    std::function<bool()> levelRunning;
    // A classic level runs that was started afresh, not continued from the record.
    std::function<bool()> freshClassicRunning;
    std::function<void()> startClassic;
    // The level camera (null before the board has one).
    std::function<engine::CameraComponent*()> camera;
    // Every item of the level, in list order.
    std::function<std::vector<TutorialItem>()> items;
    // The level hub's OnPreInit, OnInit and OnLevelStateSet; the items hub's OnLastMatchedItemsSet.
    engine::Event<>* preInit = nullptr;
    engine::Event<>* init = nullptr;
    engine::Event<>* levelStateSet = nullptr;
    engine::Event<>* lastMatchedItemsSet = nullptr;
    // Subscribes to the items hub's OnItemStateSet (any item).
    std::function<engine::Subscription(std::function<void()>)> subscribeItemStateSet;

    int CompleteLevelsCount() const { return completeLevelsCount ? completeLevelsCount() : 0; }
    bool LevelRunning() const { return levelRunning && levelRunning(); }
    bool FreshClassicRunning() const { return freshClassicRunning && freshClassicRunning(); }
    void StartClassic() const {
        if (startClassic) {
            startClassic();
        }
    }
    engine::CameraComponent* Camera() const { return camera ? camera() : nullptr; }
    std::vector<TutorialItem> Items() const { return items ? items() : std::vector<TutorialItem>{}; }
};

}  // namespace game::lobby
