/*
 * Binds the nodes of the no-internet popup and creates the two objects that run the connection
 * check's game side. The refs are looked up by path in the scene, so the UI must be built before
 * Install is called.
 */
#include "game/connectivity/ConnectivityInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/connectivity/InternetConnectionFeature.h"
#include "game/connectivity/InternetConnectionLogic.h"

namespace game::connectivity {
namespace {

using engine::UiLayout;

// The close button is looked up below this path, while the shade has a path of its own beside it.
constexpr const char* kView = "Canvas/NoInternetConnectionView";

NoInternetConnectionViewRefs BindView(const engine::Scene& scene, const std::string& file) {
    const std::string root = kView;
    NoInternetConnectionViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.shade = &UiLayout::Require<engine::View>(scene, "Canvas/NoInternetConnectionShade", file);
    refs.closeBtn = &UiLayout::Require<engine::Button>(scene, root + "/CloseBtn", file);
    return refs;
}

}  // namespace

void ConnectivityInstaller::Install(engine::Scene& scene, const std::string& uiFile) {
    // The hub takes its refs on construction, so a missing node stops Install before the logic
    // object is created.
    scene.CreateObject("InternetConnectionFeature")
        .AddComponent<InternetConnectionFeature>(BindView(scene, uiFile));
    scene.CreateObject("ConnectivityLogics").AddComponent<InternetConnectionLogic>();
}

}  // namespace game::connectivity
