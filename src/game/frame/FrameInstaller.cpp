/*
 * Creates the start-up component, the UI input system, the checked game UI and the store hub, in
 * that order, and returns the hub. The order of these lines matters, as creation order decides the
 * order of event handlers.
 */
#include "game/frame/FrameInstaller.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/frame/GameData.h"
#include "game/frame/GameSceneInitSystem.h"
#include "game/frame/GameUiCheck.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/input/GameUiComponents.h"

namespace game {

SaveAndLoadDataFeature& FrameInstaller::Install(engine::Scene& scene, const GameData& data) {
    using engine::UiLayout;
    scene.CreateObject("GameSceneInitSystem").AddComponent<GameSceneInitSystem>();
    scene.CreateObject("EventSystem").AddComponent<engine::UiInputSystem>();
    const auto components = GameUiComponents::Registry();
    const engine::GameObject& ui = UiLayout(components, GameData::kUiFile)
                                       .Build(scene, UiLayout::Section(data.ui, "game", GameData::kUiFile));
    // Checked straight after the build, while the views still stand as authored; a refused UI
    // throws before the store hub is created.
    GameUiCheck::Check(ui);
    return scene.CreateObject("SaveAndLoadDataFeature")
        .AddComponent<SaveAndLoadDataFeature>(data.store, scene.runtime().store);
}

}  // namespace game
