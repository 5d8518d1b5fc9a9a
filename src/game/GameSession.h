#pragma once

#include "engine/physics/ScreenQuery.h"
#include "game/frame/GameData.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game::items {
class ItemRefs;
}

namespace game {

// One run of the game scene on a runtime: builds it, steps it frame by frame, and taps the way a
// player's finger would (down on a screen point, up on a later frame). The headless driver, the bot
// and the tests all play through it; the window uses it for its scene too.
class GameSession {
public:
    GameSession(engine::Runtime& runtime, GameData data);
    ~GameSession();

    engine::Scene& Scene() { return *_scene; }
    engine::Runtime& Runtime() { return _runtime; }
    const GameData& Data() const { return _data; }

    // One frame of the given real length (the fixed step by default).
    void Step(float realSeconds = 1.0f / 60.0f);
    void StepFrames(int frames);
    void StepSeconds(float seconds);

    // What shows on screen through the board's camera (nothing before the board has one).
    engine::ScreenQuery Query();
    // The screen point (top-left pixels) where the item shows, or nullopt when it is off screen.
    std::optional<glm::vec2> ScreenPointOf(const items::ItemRefs& item);
    // The item a touch at the point reaches first (the board's own pick), or null.
    items::ItemRefs* ItemAt(glm::vec2 screenPoint);
    // A tap: pointer down at the point for one frame, then up for one frame.
    void TapAt(glm::vec2 screenPoint);
    // Taps the item where it shows; false when it is off screen.
    bool TapItem(const items::ItemRefs& item);
    items::ItemRefs* FindItem(int itemId);

    // Replaces the scene with a new one on the same store, as a restart of the program would.
    void Relaunch();

private:
    void BuildScene();

    engine::Runtime& _runtime;
    GameData _data;
    std::unique_ptr<engine::Scene> _scene;
};

}  // namespace game
