#include "game/GameScene.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/graphics/Lighting.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "engine/ui/WorldAnchor.h"
#include "game/ads/AdsFeature.h"
#include "game/analytics/AnalyticsFeature.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemsFeature.h"
#include "game/board/ItemsMatchLogic.h"
#include "game/board/ItemsMovementLogic.h"
#include "game/board/LevelAutoStartLogic.h"
#include "game/board/LevelsBaseLogic.h"
#include "game/board/LevelsFeature.h"
#include "game/board/LevelsGenerationLogic.h"
#include "game/board/LevelsSaveLoadDataLogic.h"
#include "game/board/LostItemsLogic.h"
#include "game/board/PlaceRefs.h"
#include "game/clock/TimerFeature.h"
#include "game/frame/GameSceneInitSystem.h"
#include "game/frame/GameUiComponents.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/purchases/PurchasesFeature.h"
#include "game/services/AudioFeature.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyScoreLogic.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr uint32_t kSceneryLayer = 1u;

std::shared_ptr<const std::vector<engine::MeshPart>> BoxMesh(const glm::vec3& size, const glm::vec4& color,
                                                             float gloss = 0.1f) {
    engine::MeshPart part;
    part.shape = engine::PrimitiveShape::Box;
    part.size = size;
    part.color = color;
    part.gloss = gloss;
    return std::make_shared<std::vector<engine::MeshPart>>(std::vector<engine::MeshPart>{part});
}

// A piece of scenery with a static box collider and, when visible, its look.
engine::GameObject& Block(engine::Scene& scene, const std::string& name, const SceneBlock& block,
                          engine::GameObject* parent) {
    auto& object = scene.CreateObject(name, parent);
    object.transform().SetPosition(block.position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(BoxMesh(block.size, block.color));
    renderer.SetEnabled(block.visible);
    engine::ShapeDesc shape;
    shape.kind = engine::ShapeKind::Box;
    shape.size = block.size * 0.5f;
    object.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{shape}, kSceneryLayer);
    return object;
}

struct Scenery {
    levels::LevelsRefs refs;
};

Scenery BuildScenery(engine::Scene& scene, const SceneLayout& layout) {
    Scenery s;
    auto& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition(layout.camera.position);
    {
        engine::Camera aim;
        aim.SetPosition(layout.camera.position);
        aim.LookAt(layout.camera.lookAt);
        camera.transform().SetRotation(aim.Rotation());
    }
    s.refs.camera = &camera.AddComponent<engine::CameraComponent>(layout.camera.fieldOfView, 0.1f, 100.0f);
    auto& lighting = scene.CreateObject("Light").AddComponent<engine::Lighting>();
    lighting.direction = layout.light.direction;
    lighting.color = layout.light.color;
    lighting.ambient = layout.light.ambient;
    lighting.background = layout.background;

    auto& box = scene.CreateObject("Box");
    auto& floor = Block(scene, "Floor", layout.floor, &box);
    s.refs.floors.push_back(floor.GetComponent<engine::MeshRenderer>());
    s.refs.box.leftWall = &Block(scene, "LeftWall", layout.leftWall, &box).transform();
    s.refs.box.rightWall = &Block(scene, "RightWall", layout.rightWall, &box).transform();
    Block(scene, "BackWall", layout.backWall, &box);
    Block(scene, "FrontWall", layout.frontWall, &box);

    auto& tray = scene.CreateObject("Tray");
    tray.transform().SetPosition(layout.tray.position);
    tray.AddComponent<engine::MeshRenderer>(BoxMesh(layout.tray.size, layout.tray.color));
    auto& places = scene.CreateObject("Places");
    auto placeMesh = BoxMesh(layout.placeSize, layout.placeColor);
    for (size_t i = 0; i < layout.places.size(); ++i) {
        auto& place = scene.CreateObject(fmt::format("Place{}", i), &places);
        place.transform().SetPosition(layout.places[i]);
        place.AddComponent<engine::MeshRenderer>(placeMesh);
        place.AddComponent<levels::PlaceRefs>();
    }
    s.refs.placesParent = &places.transform();
    s.refs.itemsParent = &scene.CreateObject("Items").transform();
    return s;
}

// The UI comes from the "game" section of ui.json; the refs the board needs are bound by path, and a
// missing one stops the start with a DataError naming it.
void BuildUi(engine::Scene& scene, levels::LevelsRefs& refs) {
    using engine::UiLayout;
    const std::string file = "ui.json";
    // First, so pointer presses reach the UI before any logic reads the pointer.
    scene.CreateObject("EventSystem").AddComponent<engine::UiInputSystem>();
    const auto document = engine::DataFiles(TT_DATA_DIR).LoadJson(file);
    const auto components = GameUiComponents::Registry();
    UiLayout(components, file).Build(scene, UiLayout::Section(document, "game", file));

    refs.shade = &UiLayout::Require<engine::View>(scene, "Canvas/Shade", file);
    refs.openPlaceBtn = &UiLayout::Require<engine::Button>(scene, "Canvas/Board/OpenPlaceBtn", file);
    refs.debugConsole = &UiLayout::RequireObject(scene, "Canvas/DebugConsole", file);
    // The button stands on the extra place of the tray, wherever the screen's shape puts it.
    const auto placeTransforms =
        refs.placesParent ? refs.placesParent->Children() : std::vector<engine::Transform*>{};
    if (!placeTransforms.empty()) {
        refs.openPlaceBtn->gameObject().AddComponent<engine::WorldAnchor>(placeTransforms.back());
    }
}

template <class T, class... Args>
T& Hub(engine::Scene& scene, const char* name, Args&&... args) {
    return scene.CreateObject(name).AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameData& data) {
    scene.BeginBuild();
    // The start-up loads the record in its Awake, before any other component is enabled.
    Hub<GameSceneInitSystem>(scene, "GameSceneInitSystem");

    Scenery scenery = BuildScenery(scene, data.layout);
    BuildUi(scene, scenery.refs);

    Hub<SaveAndLoadDataFeature>(scene, "SaveAndLoadDataFeature", data.store, scene.runtime().store);
    Hub<levels::LevelsFeature>(scene, "LevelsFeature", data.levels, scenery.refs);
    Hub<items::ItemsFeature>(scene, "ItemsFeature", data.items);
    Hub<tourney::TourneyFeature>(scene, "TourneyFeature");
    Hub<ads::AdsFeature>(scene, "AdsFeature");
    Hub<wallet::LivesFeature>(scene, "LivesFeature");
    Hub<clock::TimerFeature>(scene, "TimerFeature");
    Hub<lobby::TutorialFeature>(scene, "TutorialFeature");
    Hub<purchases::PurchasesFeature>(scene, "PurchasesFeature");
    Hub<services::AudioFeature>(scene, "AudioFeature");
    Hub<analytics::AnalyticsFeature>(scene, "AnalyticsFeature");

    // Logics, in the order their handlers must run: the board is generated before anything that
    // inspects it on a level start.
    auto& logics = scene.CreateObject("Logics");
    logics.AddComponent<levels::LevelsSaveLoadDataLogic>();
    logics.AddComponent<levels::LevelsGenerationLogic>();
    logics.AddComponent<levels::LevelsBaseLogic>();
    logics.AddComponent<items::ItemsMovementLogic>();
    logics.AddComponent<items::ItemsMatchLogic>();
    logics.AddComponent<levels::BoxEnlargeLogic>();
    logics.AddComponent<items::LostItemsLogic>();
    logics.AddComponent<tourney::TourneyScoreLogic>();
    logics.AddComponent<levels::LevelAutoStartLogic>();

    if (auto* console = scene.runtime().console) {
        levels::LevelsFeature::RegisterConsoleCommands(*console);
    }
    scene.EndBuild();
}

}  // namespace game
