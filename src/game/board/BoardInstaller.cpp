/*
 * Builds the board's scene objects in code, binds the widgets it needs from the already built UI
 * by path, and hands both to the hubs and logics it creates. One LevelsRefs is filled step by
 * step: camera, then box and tray, then UI, and only then passed to LevelsFeature. The steps
 * depend on each other, since the UI binding reads the places made by the scenery step. The result
 * views' hubs receive their own refs and share the shade with the level hub.
 */
#include "game/board/BoardInstaller.h"

#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "engine/graphics/Lighting.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "engine/ui/WorldAnchor.h"
#include "game/board/BoxEnlargeLogic.h"
#include "game/board/ItemsFeature.h"
#include "game/board/ItemsMatchLogic.h"
#include "game/board/ItemsMovementLogic.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/board/LevelsBaseLogic.h"
#include "game/board/LevelsFeature.h"
#include "game/board/LevelsGenerationLogic.h"
#include "game/board/LevelsSaveLoadDataLogic.h"
#include "game/board/LostItemsLogic.h"
#include "game/board/PlaceLookLogic.h"
#include "game/board/PlaceRefs.h"
#include "game/board/SceneLayout.h"

#include <fmt/format.h>

namespace game::levels {
namespace {

// Given to the collider of each Block. The tray and its places get no collider here, only a look.
constexpr uint32_t kSceneryLayer = 1u;

// Returns a one-part list behind a shared pointer to const, so that several renderers can use the
// same list, as the tray's places do.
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
    // Visibility switches only the renderer. The collider below is added either way, so an
    // invisible wall still holds the items in.
    renderer.SetEnabled(block.visible);
    engine::ShapeDesc shape;
    shape.kind = engine::ShapeKind::Box;
    // The shape takes half extents while the mesh takes the full size: a block of 4 x 2 x 6 gets a
    // shape size of 2 x 1 x 3. Passing the full size would make the collider twice as large as its
    // look.
    shape.size = block.size * 0.5f;
    object.AddComponent<engine::Collider>(std::vector<engine::ShapeDesc>{shape}, kSceneryLayer);
    return object;
}

void BuildCameraAndLight(engine::Scene& scene, const SceneLayout& layout, LevelsRefs& refs) {
    auto& camera = scene.CreateObject("Camera");
    camera.transform().SetPosition(layout.camera.position);
    {
        // A temporary camera that does the look-at calculation; only its rotation is copied to the
        // scene object, and it is gone at the end of the block.
        engine::Camera aim;
        aim.SetPosition(layout.camera.position);
        aim.LookAt(layout.camera.lookAt);
        camera.transform().SetRotation(aim.Rotation());
    }
    refs.camera = &camera.AddComponent<engine::CameraComponent>(layout.camera.fieldOfView, 0.1f, 100.0f);
    refs.camera->keepWidthBelowAspect = layout.camera.keepWidthBelowAspect;
    auto& lighting = scene.CreateObject("Light").AddComponent<engine::Lighting>();
    lighting.direction = layout.light.direction;
    lighting.color = layout.light.color;
    lighting.ambient = layout.light.ambient;
    lighting.background = layout.background;
}

// The places' two looks, open and padlocked, one parts list each (the places share it).
struct PlaceLooks {
    PlaceLookLogic::Parts open;
    PlaceLookLogic::Parts locked;
};

// Fills the floor, wall, places and items refs, and returns the two looks for PlaceLookLogic,
// which Install creates much later. It must run before BindUi, which looks for the extra place
// under refs.placesParent.
PlaceLooks BuildBoxAndTray(engine::Scene& scene, const SceneLayout& layout, LevelsRefs& refs) {
    auto& box = scene.CreateObject("Box");
    auto& floor = Block(scene, "Floor", layout.floor, &box);
    // Block adds a renderer even to an invisible floor, so this lookup finds one in either case.
    refs.floors.push_back(floor.GetComponent<engine::MeshRenderer>());
    // The side walls' transforms go into the refs because the box is widened and narrowed to the
    // screen during play. The back and front walls are not handed on.
    refs.box.leftWall = &Block(scene, "LeftWall", layout.leftWall, &box).transform();
    refs.box.rightWall = &Block(scene, "RightWall", layout.rightWall, &box).transform();
    Block(scene, "BackWall", layout.backWall, &box);
    Block(scene, "FrontWall", layout.frontWall, &box);

    auto& tray = scene.CreateObject("Tray");
    tray.transform().SetPosition(layout.tray.position);
    tray.AddComponent<engine::MeshRenderer>(BoxMesh(layout.tray.size, layout.tray.color));
    auto& places = scene.CreateObject("Places");
    // Made once outside the loop, so the places share one list; the same list is returned below as
    // the open look.
    auto placeMesh = BoxMesh(layout.placeSize, layout.placeColor);
    // Places are created in layout order, and the order matters: BindUi takes the last child as
    // the extra place. With seven positions they are Place0 to Place6, and the button belongs on
    // Place6.
    for (size_t i = 0; i < layout.places.size(); ++i) {
        auto& place = scene.CreateObject(fmt::format("Place{}", i), &places);
        place.transform().SetPosition(layout.places[i]);
        place.AddComponent<engine::MeshRenderer>(placeMesh);
        place.AddComponent<PlaceRefs>();
    }
    refs.placesParent = &places.transform();
    refs.itemsParent = &scene.CreateObject("Items").transform();
    // Both looks are built from the same placeSize, so a place keeps its measurements when it
    // changes between open and locked.
    return {placeMesh,
            PlaceLookLogic::LockedPlace(layout.placeSize, layout.closedPlaceColor, layout.lockColor)};
}

// The refs the board needs from the game's UI, bound by path.
void BindUi(engine::Scene& scene, const std::string& file, LevelsRefs& refs) {
    using engine::UiLayout;
    refs.shade = &UiLayout::Require<engine::View>(scene, "Canvas/Shade", file);
    refs.openPlaceBtn = &UiLayout::Require<engine::Button>(scene, "Canvas/Board/OpenPlaceBtn", file);
    refs.debugConsole = &UiLayout::RequireObject(scene, "Canvas/DebugConsole", file);
    // The button stands on the extra place of the tray, wherever the screen's shape puts it.
    const auto placeTransforms =
        refs.placesParent ? refs.placesParent->Children() : std::vector<engine::Transform*>{};
    // A layout without places is not an error here: the button is still bound but gets no anchor.
    if (!placeTransforms.empty()) {
        refs.openPlaceBtn->gameObject().AddComponent<engine::WorldAnchor>(placeTransforms.back());
    }
}

// Each path is built from kView, so renaming the view in the UI document means changing one
// constant. PriceText and NoThanksText are looked up below their buttons, not directly below the
// view.
NoFreePlacesViewRefs BindNoFreePlacesView(const engine::Scene& scene, const std::string& file) {
    using engine::UiLayout;
    constexpr std::string_view kView = "Canvas/NoFreePlacesView";
    const auto at = [kView](std::string_view child) { return fmt::format("{}/{}", kView, child); };
    NoFreePlacesViewRefs view;
    view.view = &UiLayout::Require<engine::View>(scene, kView, file);
    view.continueForAdBtn = &UiLayout::Require<engine::Button>(scene, at("ContinueForAdBtn"), file);
    view.continueForCoinsBtn = &UiLayout::Require<engine::Button>(scene, at("ContinueForCoinsBtn"), file);
    view.priceText = &UiLayout::Require<engine::Label>(scene, at("ContinueForCoinsBtn/PriceText"), file);
    view.noThanksBtn = &UiLayout::Require<engine::Button>(scene, at("NoThanksBtn"), file);
    view.noThanksText = &UiLayout::Require<engine::Label>(scene, at("NoThanksBtn/NoThanksText"), file);
    return view;
}

// Every element is required, including the tourney and no-ads buttons that a given level may not
// use, so an incomplete UI document fails at install and not when the view first opens.
LevelCompleteViewRefs BindLevelCompleteView(const engine::Scene& scene, const std::string& file) {
    using engine::UiLayout;
    const std::string root = "Canvas/LevelCompleteView";
    LevelCompleteViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.levelCompleteText = &UiLayout::Require<engine::Label>(scene, root + "/LevelCompleteText", file);
    refs.nextLevelBtn = &UiLayout::Require<engine::Button>(scene, root + "/NextLevelBtn", file);
    refs.lobbyBtn = &UiLayout::Require<engine::Button>(scene, root + "/LobbyBtn", file);
    // Bound as a bare object, with no component demanded of it, unlike its neighbours here.
    refs.lobbyBtnGreenPointObj = &UiLayout::RequireObject(scene, root + "/LobbyBtn/GreenPoint", file);
    refs.tourneyBtn = &UiLayout::Require<engine::Button>(scene, root + "/TourneyBtn", file);
    refs.tourneyNotReadyBtn = &UiLayout::Require<engine::Button>(scene, root + "/TourneyNotReadyBtn", file);
    refs.noAdsBtn = &UiLayout::Require<engine::Button>(scene, root + "/NoAdsBtn", file);
    refs.noAdsFillImage = &UiLayout::Require<engine::Image>(scene, root + "/NoAdsBtn/FillImage", file);
    return refs;
}

LevelFailedViewRefs BindLevelFailedView(const engine::Scene& scene, const std::string& file) {
    using engine::UiLayout;
    const std::string root = "Canvas/LevelFailedView";
    LevelFailedViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.restartBtn = &UiLayout::Require<engine::Button>(scene, root + "/RestartBtn", file);
    refs.lobbyBtn = &UiLayout::Require<engine::Button>(scene, root + "/LobbyBtn", file);
    return refs;
}

// Bursts of colour over a cleared level: the UI's confetti, drawn above the shade and the view.
std::vector<engine::ParticleEffect*> BindConfetti(const engine::Scene& scene, const std::string& file) {
    std::vector<engine::ParticleEffect*> confetti;
    engine::UiLayout::RequireObject(scene, "Canvas/Confetti", file).GetComponentsInChildren(confetti, true);
    // RequireObject proves only that the Confetti object exists. One with no effect in it would
    // pass, so the empty list is checked separately and stops the install.
    if (confetti.empty()) {
        throw engine::DataError(file, "Canvas/Confetti",
                                "has no ParticleEffect: a cleared level would show none");
    }
    return confetti;
}

}  // namespace

// Order is the contract here: scenery, UI refs, hubs, then logics. A missing UI element throws out
// of the binding calls, some of which run after the first hubs already exist, so a failed install
// leaves a partly built scene.
void BoardInstaller::Install(engine::Scene& scene, const BoardInstall& in) {
    LevelsRefs refs;
    BuildCameraAndLight(scene, in.layout, refs);
    const PlaceLooks looks = BuildBoxAndTray(scene, in.layout, refs);
    BindUi(scene, in.uiFile, refs);

    scene.CreateObject("LevelsFeature")
        .AddComponent<LevelsFeature>(in.levels, refs, BindNoFreePlacesView(scene, in.uiFile));
    scene.CreateObject("ItemsFeature").AddComponent<items::ItemsFeature>(in.items);
    // Takes default settings, unlike the level and item hubs, whose settings come from the caller.
    // Its shade pointer is the one LevelFailedViewFeature gets too, so both views work on the same
    // backdrop.
    scene.CreateObject("LevelCompleteViewFeature")
        .AddComponent<LevelCompleteViewFeature>(LevelCompleteViewSettings{},
                                                BindLevelCompleteView(scene, in.uiFile),
                                                BindConfetti(scene, in.uiFile), refs.shade);
    scene.CreateObject("LevelFailedViewFeature")
        .AddComponent<LevelFailedViewFeature>(BindLevelFailedView(scene, in.uiFile), refs.shade);

    // All logics sit on one object, and the order of these calls is the order in which their
    // handlers run. Moving a line changes behaviour: generation has to fill the box before later
    // logics look at the new level.
    auto& logics = scene.CreateObject("BoardLogics");
    // Gets the board's part of the stored record together with the store's save event and save
    // request, so the other logics need not know of the store.
    logics.AddComponent<LevelsSaveLoadDataLogic>(in.record.fields, in.record.prepareDataForSaving,
                                                 in.record.requestSave);
    logics.AddComponent<LevelsGenerationLogic>();
    logics.AddComponent<LevelsBaseLogic>();
    logics.AddComponent<items::ItemsMovementLogic>();
    logics.AddComponent<items::ItemsMatchLogic>();
    logics.AddComponent<BoxEnlargeLogic>();
    logics.AddComponent<items::LostItemsLogic>();
    // The looks come from the scenery step, so they are passed in here and not found through the
    // hub's refs.
    logics.AddComponent<PlaceLookLogic>(looks.open, looks.locked);
}

}  // namespace game::levels
