/*
 * Builds the stars part of the game on top of a UI layout that is already in the scene. The
 * binders look up objects by path and fill the ref structs, the roulette's zones are generated
 * from the settings, and the star template is tried out once. The structs then go into the
 * StarsFeature hub, and the logic components are added to a second object. Those logics find the
 * hub by a scene lookup, so the hub is created before them.
 */
#include "game/stars/StarsInstaller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/input/GameUiComponents.h"
#include "game/stars/ClaimStarsRouletteViewLogic.h"
#include "game/stars/ClaimStarsViewLogic.h"
#include "game/stars/ClaimedStarsCompleteViewLogic.h"
#include "game/stars/LevelCompleteInterstitialLogic.h"
#include "game/stars/StarsBaseLogicLogic.h"
#include "game/stars/StarsFeature.h"
#include "game/stars/StarsMultiplierLogic.h"
#include "game/stars/StarsMultiplierViewLogic.h"
#include "game/stars/StarsSaveLoadLogic.h"
#include "game/stars/StarsViewLogic.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game::stars {
namespace {

using engine::UiLayout;

// Gives a reference, so the binders below can store its address without a null check. The file
// name goes along for the lookup to use.
template <class T>
T& Bind(const engine::Scene& scene, const std::string& path, const std::string& file) {
    return UiLayout::Require<T>(scene, path, file);
}

// Asks for the object and not for a component, as the places bound this way need only a transform.
engine::Transform& BindTransform(const engine::Scene& scene, const std::string& path,
                                 const std::string& file) {
    return UiLayout::RequireObject(scene, path, file).transform();
}

StarsViewRefs BindStarsView(const engine::Scene& scene, const std::string& file) {
    const std::string root = "Canvas/Stars";
    StarsViewRefs refs;
    refs.view = &Bind<engine::View>(scene, root, file);
    refs.icon = &BindTransform(scene, root + "/Icon", file);
    refs.levelText = &Bind<engine::Label>(scene, root + "/LevelText", file);
    refs.starsText = &Bind<engine::Label>(scene, root + "/StarsText", file);
    refs.starsParent = &BindTransform(scene, "Canvas/StarsFlight/Stars", file);
    const auto& path = BindTransform(scene, "Canvas/StarsFlight/Path", file);
    // The points keep the order of the children in the layout, so reordering those children
    // changes the path that the stars get.
    for (engine::Transform* point : path.Children()) {
        refs.starsPath.push_back(point);
    }
    // A path needs a start and an end, so a shorter one stops the installation with an error that
    // names the object.
    if (refs.starsPath.size() < 2) {
        throw engine::DataError(file, "Canvas/StarsFlight/Path", "needs at least 2 points");
    }
    return refs;
}

StarsMultiplierViewRefs BindMultiplierView(const engine::Scene& scene, const std::string& file) {
    const std::string root = "Canvas/StarsMultiplier";
    StarsMultiplierViewRefs refs;
    refs.view = &Bind<engine::View>(scene, root, file);
    refs.multiplierText = &Bind<engine::Label>(scene, root + "/MultiplierText", file);
    refs.fillImage = &Bind<engine::RectTransform>(scene, root + "/Bar/Fill", file);
    // The layout draws the bar full; a bar thinner than it is high would show its rounded ends
    // crushed, so below that it hides.
    using Axis = engine::RectTransform::Axis;
    // Read during installation, so the fill must still have its authored size at this point. A
    // fill of 300 by 40 gives a maxWidth of 300 and a minWidth of 40.
    refs.maxWidth = refs.fillImage->SizeAlong(Axis::Horizontal);
    refs.minWidth = refs.fillImage->SizeAlong(Axis::Vertical);
    return refs;
}

ClaimStarsViewRefs BindClaimView(const engine::Scene& scene, const std::string& file) {
    const std::string root = "Canvas/ClaimStars";
    ClaimStarsViewRefs refs;
    refs.view = &Bind<engine::View>(scene, root, file);
    refs.claimBtn = &Bind<engine::Button>(scene, root + "/ClaimBtn", file);
    refs.multiplyBtn = &Bind<engine::Button>(scene, root + "/MultiplyBtn", file);
    refs.starsCountText = &Bind<engine::Label>(scene, root + "/Count/StarsCountText", file);
    return refs;
}

// Several of these objects are nested: the two button texts lie under their buttons and the arrow
// lies under the dial, so moving one in the layout means changing its path here.
ClaimStarsRouletteViewRefs BindRouletteView(const engine::Scene& scene, const std::string& file) {
    const std::string root = "Canvas/ClaimStarsRoulette";
    ClaimStarsRouletteViewRefs refs;
    refs.view = &Bind<engine::View>(scene, root, file);
    refs.claimBtn = &Bind<engine::Button>(scene, root + "/ClaimBtn", file);
    refs.noThanksText = &Bind<engine::Label>(scene, root + "/ClaimBtn/NoThanksText", file);
    refs.multiplyBtn = &Bind<engine::Button>(scene, root + "/MultiplyBtn", file);
    refs.multiplyBtnText = &Bind<engine::Label>(scene, root + "/MultiplyBtn/MultiplyBtnText", file);
    refs.starsCountText = &Bind<engine::Label>(scene, root + "/Count/StarsCountText", file);
    refs.arrowTransformToRotate = &BindTransform(scene, root + "/Roulette/Dial/Arrow", file);
    return refs;
}

// One wedge of the dial: a disc filled clockwise from the top over `span` degrees, turned so that
// it covers the angles from `to - span` to `to` (counter-clockwise from straight up).
void AddWedge(engine::Scene& scene, engine::GameObject& zones, int multiplier, float to, float span) {
    // Indexed by multiplier - 1, so the multiplier must lie from 1 to 5. Another zone needs
    // another colour here.
    static const char* const kColours[] = {"#9aa5b8", "#3fb6f2", "#5ad17a", "#ffb13b", "#ffd23c"};
    // The label hangs under "Middle", which is stretched over the whole disc, so turning "Middle"
    // carries the label around the disc's centre. A span of 36 degrees gives a fillAmount of 0.1.
    const nlohmann::json node = {{"name", fmt::format("X{}", multiplier)},
                                 {"rect", {{"stretch", true}}},
                                 {"components",
                                  {{{"type", "Image"},
                                    {"shape", "circle"},
                                    {"color", kColours[multiplier - 1]},
                                    {"outlineColor", "#ffffff"},
                                    {"outlineWidth", 3},
                                    {"fillMethod", "radial360"},
                                    {"fillOrigin", "top"},
                                    {"fillAmount", span / 360.0f},
                                    {"raycastTarget", false}}}},
                                 {"children",
                                  {{{"name", "Middle"},
                                    {"rect", {{"stretch", true}}},
                                    {"children",
                                     {{{"name", "Label"},
                                       {"rect", {{"anchor", {0.5, 0.84}}, {"size", {120, 60}}}},
                                       {"components",
                                        {{{"type", "Label"},
                                          {"text", fmt::format("x{}", multiplier)},
                                          {"fontSize", 40},
                                          {"bold", true},
                                          {"color", "#1a2233"}}}}}}}}}}};
    auto& wedge = UiLayout(GameUiComponents::Registry(), "stars.json").Build(scene, node, &zones);
    // The fill runs clockwise from the top, so turning the disc counter-clockwise by `to` puts its
    // first edge there. With `to` 30 and span 60 the wedge covers -30 to 30, and its label, turned
    // back by 30, stands at 0.
    wedge.transform().SetLocalEulerAngles({0.0f, 0.0f, to});
    // The label stands on the wedge's middle angle.
    wedge.Children().front()->transform().SetLocalEulerAngles({0.0f, 0.0f, -span * 0.5f});
}

// The roulette's zones, from the authored angles: x5 around the centre, then x4 ... x1 on both sides.
void BuildZones(engine::Scene& scene, const std::vector<float>& angles, const std::string& file) {
    auto& zones = UiLayout::RequireObject(scene, "Canvas/ClaimStarsRoulette/Roulette/Dial/Zones", file);
    // The number of angles sets the highest multiplier: five angles start at x5 and end at x1. An
    // empty list builds no wedges.
    const int count = static_cast<int>(angles.size());
    for (int i = 0; i < count; ++i) {
        const int multiplier = count - i;
        // Each angle is the outer edge of its zone, so the angles must rise. With 15 and 40 first,
        // the centre zone runs from -15 to 15 with span 30, and the next from 15 to 40 with span
        // 25.
        const float from = i == 0 ? -angles[0] : angles[static_cast<size_t>(i) - 1];
        const float to = angles[static_cast<size_t>(i)];
        AddWedge(scene, zones, multiplier, to, to - from);
        if (i > 0) {
            // The mirrored wedge ends at -from: for the zone from 15 to 40 it covers -40 to -15.
            // The centre zone spans both sides already and gets no mirror.
            AddWedge(scene, zones, multiplier, -from, to - from);
        }
    }
}

// A flying star is built from the template whenever a match pays stars: one built and dropped now
// shows a fault of the template at the start, naming the field, not in the middle of a level.
void CheckStarTemplate(engine::Scene& scene, const StarsViewRefs& refs, const nlohmann::json& starTemplate) {
    constexpr const char* kFile = "stars.json";
    try {
        auto& star = UiLayout(GameUiComponents::Registry(), kFile)
                         .Build(scene, starTemplate, refs.starsParent->Owner());
        // Removed at once, so that the trial star does not stay under the parent of the real ones.
        scene.DestroyImmediate(star);
    } catch (const engine::DataError& e) {
        const std::string what = e.what();
        // The new error is given the file name again, so a leading "stars.json: " is cut from the
        // old message to avoid naming the file twice. A message without that prefix is kept whole.
        const std::string prefix = std::string(kFile) + ": ";
        throw engine::DataError(
            kFile, "addStarsEffect.starTemplate",
            "builds no star: " + (what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what));
    }
}

}  // namespace

// The layout named by uiFile must be built before this call, as the binders and BuildZones look
// its objects up in the scene.
void StarsInstaller::Install(engine::Scene& scene, const StarsInstall& in) {
    const auto& file = in.uiFile;
    BuildZones(scene, in.stars.claimStarsRoulette.multipliersAngles, file);
    StarsViewRefs starsView = BindStarsView(scene, file);
    // Has to run before starsView is moved into the hub below, because it uses the starsParent
    // bound there.
    CheckStarTemplate(scene, starsView, in.stars.addStarsEffect.starTemplate);
    scene.CreateObject("StarsFeature")
        .AddComponent<StarsFeature>(in.stars, std::move(starsView), BindMultiplierView(scene, file),
                                    BindClaimView(scene, file), BindRouletteView(scene, file));

    auto& logics = scene.CreateObject("StarsLogics");
    logics.AddComponent<StarsSaveLoadLogic>(in.record);
    logics.AddComponent<StarsBaseLogicLogic>();
    logics.AddComponent<StarsMultiplierLogic>();
    logics.AddComponent<StarsViewLogic>();
    logics.AddComponent<StarsMultiplierViewLogic>();
    // Both claim views are added whatever the settings say, and the settings only switch them on
    // or off. The state dump can therefore find either one.
    logics.AddComponent<ClaimStarsViewLogic>().SetEnabled(in.stars.claimViews.plain);
    logics.AddComponent<ClaimStarsRouletteViewLogic>().SetEnabled(in.stars.claimViews.roulette);
    logics.AddComponent<ClaimedStarsCompleteViewLogic>();
    logics.AddComponent<LevelCompleteInterstitialLogic>();
}

}  // namespace game::stars
