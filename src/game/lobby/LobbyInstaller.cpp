#include "game/lobby/LobbyInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/lobby/TutorialFeature.h"
#include "game/lobby/TutorialLogic.h"

namespace game::lobby {
namespace {

using engine::UiLayout;

TutorialViewRefs BindTutorialView(const engine::Scene& scene, const std::string& file) {
    TutorialViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, "Canvas/TutorialView", file);
    refs.viewRect = &UiLayout::Require<engine::RectTransform>(scene, "Canvas/TutorialView", file);
    refs.handImage = &UiLayout::Require<engine::Image>(scene, "Canvas/TutorialView/Hand", file);
    refs.pointerImage = &UiLayout::Require<engine::Image>(scene, "Canvas/TutorialView/Hand/Pointer", file);
    refs.holeCenter =
        &UiLayout::Require<engine::RectTransform>(scene, "Canvas/TutorialView/HoleCenter", file);
    return refs;
}

}  // namespace

void LobbyInstaller::Install(engine::Scene& scene, const LobbyInstall& in) {
    scene.CreateObject("TutorialFeature")
        .AddComponent<TutorialFeature>(in.tutorial, BindTutorialView(scene, in.uiFile));
    scene.CreateObject("LobbyLogics").AddComponent<TutorialLogic>(in.link);
}

}  // namespace game::lobby
