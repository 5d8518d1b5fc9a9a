/*
 * Composes the loader scene between BeginBuild and EndBuild: the input system, the canvas from the
 * UI document, then the object that runs the loader. The canvas must be built before the
 * references are taken, because they are found by path among the objects it created.
 */
#include "game/frame/LoaderScene.h"

#include "engine/core/DataReader.h"
#include "engine/core/DontDestroy.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/frame/GameData.h"
#include "game/frame/LoaderFeature.h"
#include "game/frame/LoaderSettings.h"
#include "game/input/GameUiComponents.h"

namespace game {

LoaderFeature& LoaderScene::Build(engine::Scene& scene, const GameData& data, engine::SceneLoader* loader) {
    return Build(scene, data.loader, data.ui, loader);
}

LoaderFeature& LoaderScene::Build(engine::Scene& scene, const LoaderSettings& settings,
                                  const nlohmann::json& ui, engine::SceneLoader* loader) {
    using engine::UiLayout;
    scene.BeginBuild();
    scene.CreateObject("EventSystem").AddComponent<engine::UiInputSystem>();
    const auto components = GameUiComponents::Registry();
    UiLayout(components, kUiFile).Build(scene, UiLayout::Section(ui, "loader", kUiFile));

    LoaderViewRefs refs;
    // These paths have to match the object names in the "loader" section; renaming an object there
    // means changing it here too.
    refs.view = &UiLayout::Require<engine::View>(scene, "LoaderCanvas/LoaderView", kUiFile);
    refs.progressRect =
        &UiLayout::Require<engine::RectTransform>(scene, "LoaderCanvas/LoaderView/Bar/Fill", kUiFile);
    // The widths come from the loader's settings and not from the UI document, so a bar resized
    // there needs its range changed as well.
    refs.progressWidthRange = settings.progressWidthRange;

    auto& object = scene.CreateObject("LoaderFeature");
    object.AddComponent<engine::DontDestroy>();
    auto& loaderFeature = object.AddComponent<LoaderFeature>(settings, refs, loader);
    scene.EndBuild();
    return loaderFeature;
}

}  // namespace game
