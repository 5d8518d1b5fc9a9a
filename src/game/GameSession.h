#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneStack.h"
#include "engine/physics/ScreenQuery.h"
#include "game/frame/GameData.h"
#include "game/frame/LoaderScene.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game::items {
class ItemRefs;
}

namespace game {

class LoaderFeature;

// One run of the game on a runtime, through the engine's scene stack: the loader scene first when
// the session has one (it switches to the game scene), else the game scene at once. Steps it frame
// by frame, and taps the way a player's finger would (down on a screen point, up on a later frame).
// The window, the headless driver, the bot and the tests all play through it.
class GameSession {
public:
    enum class FirstScene {
        Game,    // built now (tests and benchmarks where the loader is not the point)
        Loader,  // built now; the game scene follows when the loader asks for it
    };
    GameSession(engine::Runtime& runtime, GameData data, FirstScene first = FirstScene::Game);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::SceneStack& Scenes() { return _scenes; }
    // The game scene; only while HasGameScene().
    engine::Scene& Scene() { return *_scene; }
    bool HasGameScene() const { return _scene != nullptr; }
    engine::Runtime& Runtime() { return _runtime; }
    const GameData& Data() const { return _data; }
    // The loader of the loader scene, or null without one.
    LoaderFeature* Loader() const;
    // The game scene runs and the loader has hidden (or there is none).
    bool GameShown() const;

    // One frame of the given real length (the fixed step by default), through the scene stack.
    void Step(float realSeconds = 1.0f / 60.0f);
    void StepFrames(int frames);
    void StepSeconds(float seconds);
    // Fixed steps until the loader has hidden over a running game scene, at most maxFrames; returns
    // the frames it took (0 without a loader). The game scene's start-up runs within them.
    int RunLoader(int maxFrames = 60 * 60);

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

    // Replaces the scenes with new ones on the same store, as a restart of the program would: the
    // loader again when the session has one (run it with RunLoader), else the game scene.
    void Relaunch();

private:
    void RegisterScenes();
    void AnswerWhatCoversTheGame(engine::Scene& scene);
    const char* FirstSceneName() const;

    engine::Runtime& _runtime;
    GameData _data;
    bool _startsOnLoader = false;
    engine::SceneStack _scenes;
    engine::Scene* _scene = nullptr;  // the game scene of the stack, while there is one
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _coverAnswer;
    engine::Subscription _gdprCoverAnswer;
};

}  // namespace game
