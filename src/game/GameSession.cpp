#include "game/GameSession.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "game/GameScene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

namespace game {

GameSession::GameSession(engine::Runtime& runtime, GameData data)
    : _runtime(runtime), _data(std::move(data)) {
    BuildScene();
}

GameSession::~GameSession() = default;

void GameSession::BuildScene() {
    _scene = std::make_unique<engine::Scene>(_runtime, "Game");
    GameScene::Build(*_scene, _data);
}

void GameSession::Step(float realSeconds) {
    _runtime.BeginFrame(realSeconds);
    _scene->Update();
    _runtime.EndFrame();
}

void GameSession::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

void GameSession::StepSeconds(float seconds) {
    // Whole fixed steps, so a wait of game seconds repeats exactly.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    StepFrames(frames);
}

engine::ScreenQuery GameSession::Query() {
    auto* levels = _scene->Find<levels::LevelsFeature>();
    return engine::ScreenQuery(*_scene, levels ? levels->refs.camera : nullptr);
}

std::optional<glm::vec2> GameSession::ScreenPointOf(const items::ItemRefs& item) {
    return Query().ScreenPointOf(item.gameObject());
}

items::ItemRefs* GameSession::ItemAt(glm::vec2 screenPoint) {
    auto* items = _scene->Find<items::ItemsFeature>();
    return items ? Query().ComponentAt<items::ItemRefs>(screenPoint, items->settings.itemsLayer) : nullptr;
}

void GameSession::TapAt(glm::vec2 screenPoint) {
    _runtime.input.SetPointer(true, screenPoint);
    Step();
    _runtime.input.SetPointer(false, screenPoint);
    Step();
}

bool GameSession::TapItem(const items::ItemRefs& item) {
    auto point = ScreenPointOf(item);
    if (!point) {
        return false;
    }
    TapAt(*point);
    return true;
}

items::ItemRefs* GameSession::FindItem(int itemId) {
    auto* items = _scene->Find<items::ItemsFeature>();
    for (items::ItemRefs* item : items->items) {
        if (item->itemId == itemId) {
            return item;
        }
    }
    return nullptr;
}

void GameSession::Relaunch() {
    // A program that ends saves on quit; the next one starts on the same store.
    _runtime.OnApplicationQuit.Raise();
    _scene.reset();
    BuildScene();
}

}  // namespace game
