#include "game/services/ServicesInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/services/AudioFeature.h"
#include "game/services/ConsentSettings.h"
#include "game/services/GdprFeature.h"

namespace game::services {
namespace {

// The consent view.
constexpr const char* kGdprView = "Canvas/GdprView";

GdprViewRefs BindGdprView(const engine::Scene& scene, const std::string& file) {
    using engine::UiLayout;
    const std::string root = kGdprView;
    GdprViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.shadeView = &UiLayout::Require<engine::View>(scene, "Canvas/GdprShade", file);
    refs.privacyPolicyUrlBtn = &UiLayout::Require<engine::Button>(scene, root + "/PrivacyPolicyUrlBtn", file);
    refs.acceptBtn = &UiLayout::Require<engine::Button>(scene, root + "/AcceptBtn", file);
    return refs;
}

void InstallConsent(engine::Scene& scene, const ConsentInstall& consent) {
    scene.CreateObject("GdprFeature")
        .AddComponent<GdprFeature>(consent.settings.privacyPolicyUrl, BindGdprView(scene, consent.uiFile));
}

}  // namespace

void ServicesInstaller::Install(engine::Scene& scene, const ConsentInstall& consent) {
    scene.CreateObject("AudioFeature").AddComponent<AudioFeature>();
    InstallConsent(scene, consent);
}

}  // namespace game::services
