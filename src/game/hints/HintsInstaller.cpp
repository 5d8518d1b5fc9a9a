/*
 * Builds the hints part of a scene: it looks up the laid-out views by path, hands them to the hub,
 * and adds the logics on a second object. The hub is created first because the logics look it up
 * in the scene when they awake.
 */
#include "game/hints/HintsInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/hints/GetMoreHintsViewLogic.h"
#include "game/hints/HintsAtLevelViewLogic.h"
#include "game/hints/HintsFeature.h"
#include "game/hints/HintsLogic.h"
#include "game/hints/HintsSaveAndLoadLogic.h"

namespace game::hints {
namespace {

using engine::UiLayout;

constexpr const char* kHintBtn = "Canvas/Board/HintBtn";
constexpr const char* kOffer = "Canvas/GetMoreHints";

// The refs keep plain pointers to what the scene holds, so those objects must stay alive as long
// as the hub uses them.
HintsAtLevelViewRefs BindHintsAtLevelView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kHintBtn;
    HintsAtLevelViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.btn = &UiLayout::Require<engine::Button>(scene, root + "/Hint", file);
    // The same object carries the button, so a shake moves it together with the badge and the plus
    // below it, while the root view stays in place.
    refs.hint = &UiLayout::RequireObject(scene, root + "/Hint", file).transform();
    refs.nonZeroHintsObj = &UiLayout::RequireObject(scene, root + "/Hint/NonZeroHints", file);
    refs.countText = &UiLayout::Require<engine::Label>(scene, root + "/Hint/NonZeroHints/CountText", file);
    refs.plusObj = &UiLayout::RequireObject(scene, root + "/Hint/Plus", file);
    return refs;
}

GetMoreHintsViewRefs BindGetMoreHintsView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kOffer;
    GetMoreHintsViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    // The shade lies beside the offer's root, not under it, so hiding the offer's view does not
    // hide it and the logic must switch both.
    refs.shade = &UiLayout::Require<engine::View>(scene, "Canvas/GetMoreHintsShade", file);
    refs.closeBtn = &UiLayout::Require<engine::Button>(scene, root + "/CloseBtn", file);
    refs.getMoreBtnByAd =
        offers::GetMoreBtnRefs::Bind(scene, root + "/AdBtn", file, offers::GetMoreBtnRefs::Pay::Ad);
    refs.getMoreBtnByPurchase =
        offers::GetMoreBtnRefs::Bind(scene, root + "/BuyBtn", file, offers::GetMoreBtnRefs::Pay::Coins);
    return refs;
}

}  // namespace

void HintsInstaller::Install(engine::Scene& scene, const HintsInstall& in) {
    scene.CreateObject("HintsFeature")
        .AddComponent<HintsFeature>(in.settings, BindGetMoreHintsView(scene, in.uiFile),
                                    BindHintsAtLevelView(scene, in.uiFile));
    auto& logics = scene.CreateObject("HintsLogics");
    logics.AddComponent<HintsSaveAndLoadLogic>(in.record);
    logics.AddComponent<HintsLogic>();
    logics.AddComponent<HintsAtLevelViewLogic>();
    logics.AddComponent<GetMoreHintsViewLogic>();
}

}  // namespace game::hints
