/*
 * Builds the table that turns a type name in a UI layout into a component on the given object,
 * starting from the engine's own entries and adding the game's.
 */
#include "game/input/GameUiComponents.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "game/input/MyButton.h"
#include "game/input/ScrollRectUpgraded.h"
#include "game/input/SpriteTapCatcher.h"

namespace game {
engine::UiComponentRegistry GameUiComponents::Registry() {
    auto registry = engine::UiComponentRegistry::WithEngineComponents();
    registry.Register("MyButton", [](engine::GameObject& o, const engine::DataReader& r) {
        // MyButton and ScrollRectUpgraded derive from the engine's button and scroll view, so the
        // engine's readers fill their inherited fields.
        engine::UiComponentRegistry::ReadButton(r, o.AddComponent<MyButton>());
    });
    registry.Register("SpriteTapCatcher", [](engine::GameObject& o, const engine::DataReader& r) {
        auto& catcher = o.AddComponent<SpriteTapCatcher>();
        r.Optional("showLog", catcher.showLog);
    });
    registry.Register("ScrollRectUpgraded", [](engine::GameObject& o, const engine::DataReader& r) {
        engine::UiComponentRegistry::ReadScrollView(r, o.AddComponent<ScrollRectUpgraded>());
    });
    return registry;
}

}  // namespace game
