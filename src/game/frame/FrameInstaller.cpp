#include "game/frame/FrameInstaller.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/frame/GameData.h"
#include "game/frame/GameSceneInitSystem.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/input/GameUiComponents.h"

namespace game {
namespace {

// The game shows each view when its time comes: one shown from the start would lie over the board
// (an offer no one opened, taking the taps meant for the items).
void RequireViewsStartHidden(const engine::GameObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (object.GetComponent<engine::View>()) {
        throw engine::DataError(GameData::kUiFile, object.Path(),
                                "is a view shown from the start: it must start hidden (\"active\": false)");
    }
    for (const engine::GameObject* child : object.Children()) {
        RequireViewsStartHidden(*child);
    }
}

}  // namespace

SaveAndLoadDataFeature& FrameInstaller::Install(engine::Scene& scene, const GameData& data) {
    using engine::UiLayout;
    scene.CreateObject("GameSceneInitSystem").AddComponent<GameSceneInitSystem>();
    scene.CreateObject("EventSystem").AddComponent<engine::UiInputSystem>();
    const auto components = GameUiComponents::Registry();
    RequireViewsStartHidden(UiLayout(components, GameData::kUiFile)
                                .Build(scene, UiLayout::Section(data.ui, "game", GameData::kUiFile)));
    return scene.CreateObject("SaveAndLoadDataFeature")
        .AddComponent<SaveAndLoadDataFeature>(data.store, scene.runtime().store);
}

}  // namespace game
