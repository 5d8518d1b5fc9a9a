/*
 * Builds the device services in a scene: the hubs first, each on its own object, then one object
 * carrying the logics. The order matters because the logics look up VibrationsFeature with
 * Scene::Find when they awake, and the consent hub is handed refs already bound from the UI file.
 */
#include "game/services/ServicesInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/services/AudioFeature.h"
#include "game/services/ConsentSettings.h"
#include "game/services/GdprFeature.h"
#include "game/services/VibrationsFeature.h"
#include "game/services/VibrationsLogic.h"
#include "game/services/VibrationsSaveAndLoadLogic.h"

namespace game::services {
namespace {

// The consent view.
constexpr const char* kGdprView = "Canvas/GdprView";

GdprViewRefs BindGdprView(const engine::Scene& scene, const std::string& file) {
    using engine::UiLayout;
    const std::string root = kGdprView;
    GdprViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    // The shade sits beside the view under Canvas, not inside it, so its path does not start from
    // root.
    refs.shadeView = &UiLayout::Require<engine::View>(scene, "Canvas/GdprShade", file);
    refs.privacyPolicyUrlBtn = &UiLayout::Require<engine::Button>(scene, root + "/PrivacyPolicyUrlBtn", file);
    refs.acceptBtn = &UiLayout::Require<engine::Button>(scene, root + "/AcceptBtn", file);
    return refs;
}

void InstallConsent(engine::Scene& scene, const ConsentSettings& settings, const std::string& uiFile) {
    scene.CreateObject("GdprFeature")
        .AddComponent<GdprFeature>(settings.privacyPolicyUrl, BindGdprView(scene, uiFile));
}

}  // namespace

void ServicesInstaller::Install(engine::Scene& scene, const ServicesInstall& in) {
    scene.CreateObject("AudioFeature").AddComponent<AudioFeature>();
    scene.CreateObject("VibrationsFeature").AddComponent<VibrationsFeature>();
    InstallConsent(scene, in.consent, in.uiFile);
    auto& logics = scene.CreateObject("ServicesLogics");
    // Comes ahead of VibrationsLogic so that the stored flag is copied into the hub before
    // feedback is played by it.
    logics.AddComponent<VibrationsSaveAndLoadLogic>(in.record);
    logics.AddComponent<VibrationsLogic>();
}

}  // namespace game::services
