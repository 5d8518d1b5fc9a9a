/*
 * Builds the lobby in the scene from a UI layout that is already loaded. The Bind functions look
 * up UI objects by path and gather them into ref structs, which Install hands to the two hubs
 * before it adds the logics that work on them. The settings' pagesOrder decides which pages and
 * menu buttons are looked up, and the page names from ToString become parts of the paths. The
 * layout, the page names and the settings therefore have to agree.
 */
#include "game/lobby/LobbyInstaller.h"

#include "engine/core/DataReader.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/input/SpriteTapCatcher.h"
#include "game/lobby/BottomMenuViewLogic.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/LobbyLogic.h"
#include "game/lobby/LobbyPagesChangerLogic.h"
#include "game/lobby/TopMenuViewLogic.h"
#include "game/lobby/TutorialFeature.h"
#include "game/lobby/TutorialLogic.h"

#include <fmt/format.h>

namespace game::lobby {
namespace {

using engine::UiLayout;

constexpr std::string_view kLobby = "Canvas/Lobby";

// Makes a full path from one relative to the lobby: "Pages" becomes "Canvas/Lobby/Pages".
std::string PathOf(std::string_view tail) {
    return fmt::format("{}/{}", kLobby, tail);
}

// The UI object the page needs, or a DataError naming the page's entry of pagesOrder.
engine::GameObject& RequireForPage(const engine::Scene& scene, const LobbyInstall& in, size_t index,
                                   const std::string& path, const char* what) {
    engine::GameObject* object = scene.FindObject(path);
    if (!object) {
        // Blames the settings file and not the UI file, since the entry in pagesOrder is what asks
        // for the object. The index in the message counts from 0, so the second page is
        // pagesOrder[1].
        throw engine::DataError(in.settingsFile, fmt::format("pagesOrder[{}]", index),
                                fmt::format("names {}, which has no {} in {} (at {})",
                                            ToString(in.settings.pagesOrder[index]), what, in.uiFile, path));
    }
    return *object;
}

LobbyRefs BindLobby(const engine::Scene& scene, const LobbyInstall& in) {
    LobbyRefs refs;
    const std::string& file = in.uiFile;
    refs.view = &UiLayout::Require<engine::View>(scene, kLobby, file);
    refs.pagesScrollRect = &UiLayout::Require<engine::ScrollView>(scene, PathOf("Pages"), file);
    // The catcher sits on the same object as the scroll view, so the layout needs both components
    // on "Pages".
    refs.dragCatcher = &UiLayout::Require<SpriteTapCatcher>(scene, PathOf("Pages"), file);
    refs.pagesContent = &UiLayout::Require<engine::RectTransform>(scene, PathOf("Pages/Content"), file);
    // The scroll view is given its content here, so the strip it moves is the same object whose
    // position the hub reports.
    refs.pagesScrollRect->content = refs.pagesContent;
    for (size_t i = 0; i < in.settings.pagesOrder.size(); ++i) {
        const auto path = PathOf(fmt::format("Pages/Content/{}", ToString(in.settings.pagesOrder[i])));
        // One entry is added per page in the order of pagesOrder, so an index from
        // LobbyFeature::PageIndex also fits lobbyPages.
        refs.lobbyPages.push_back(
            RequireForPage(scene, in, i, path, "page").GetComponent<engine::RectTransform>());
    }
    // The path is fixed, so the layout needs the MainMenu page with its play button and slot even
    // when pagesOrder does not list MainMenu.
    const std::string play = PathOf("Pages/Content/MainMenu/StartLevelBtn");
    refs.startLevelBtn = &UiLayout::Require<engine::Button>(scene, play, file);
    refs.startLevelText = &UiLayout::Require<engine::Label>(scene, play + "/StartLevelText", file);
    refs.tourneyButtonsSlot =
        &UiLayout::RequireObject(scene, PathOf("Pages/Content/MainMenu/TourneyButtonsSlot"), file);
    return refs;
}

BottomMenuViewRefs BindBottomMenu(const engine::Scene& scene, const LobbyInstall& in) {
    BottomMenuViewRefs refs;
    const std::string& file = in.uiFile;
    refs.view = &UiLayout::Require<engine::View>(scene, PathOf("BottomMenu"), file);
    for (size_t i = 0; i < in.settings.pagesOrder.size(); ++i) {
        const EnumLobbyPage page = in.settings.pagesOrder[i];
        const auto path = PathOf(fmt::format("BottomMenu/{}Btn", ToString(page)));
        // Checked before the typed lookup so that a page without a button is reported against its
        // pagesOrder entry. For Shop the path is "Canvas/Lobby/BottomMenu/ShopBtn". The icons and
        // texts below it are looked up against the UI file instead.
        RequireForPage(scene, in, i, path, "bottom menu button");
        BottomMenuBtnRefs button;
        button.page = page;
        button.btn = &UiLayout::Require<engine::Button>(scene, path, file);
        button.boldIcon = &UiLayout::RequireObject(scene, path + "/BoldIcon", file);
        button.normalIcon = &UiLayout::RequireObject(scene, path + "/NormalIcon", file);
        button.text = &UiLayout::RequireObject(scene, path + "/Text", file);
        button.exclamationMark = &UiLayout::RequireObject(scene, path + "/ExclamationMark", file);
        // The struct is copied into the list once all its parts are set; the buttons end up in the
        // same order as the pages.
        refs.btns.push_back(button);
    }
    return refs;
}

TopMenuViewRefs BindTopMenu(const engine::Scene& scene, const std::string& file) {
    TopMenuViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, PathOf("TopMenu"), file);
    refs.openSettingsBtn = &UiLayout::Require<engine::Button>(scene, PathOf("TopMenu/OpenSettingsBtn"), file);
    return refs;
}

// The tutorial's view lies directly under the canvas, beside the lobby, so these paths do not go
// through PathOf. The pointer is a child of the hand, while the hole's center is separate from
// both.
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

// The hubs are created before the logics because the logics look them up in the scene, as
// BottomMenuViewLogic does in Awake. That logic also looks up LevelsFeature, which is not created
// here and has to come from elsewhere.
void LobbyInstaller::Install(engine::Scene& scene, const LobbyInstall& in) {
    scene.CreateObject("TutorialFeature")
        .AddComponent<TutorialFeature>(in.tutorial, BindTutorialView(scene, in.uiFile));
    // The language does not fix the order in which the three Bind calls run, so none of them may
    // rely on what another has done.
    scene.CreateObject("LobbyFeature")
        .AddComponent<LobbyFeature>(in.settings, BindBottomMenu(scene, in), BindLobby(scene, in),
                                    BindTopMenu(scene, in.uiFile));

    // The logics share one object and receive no arguments; what they work on they have to find in
    // the scene.
    auto& logics = scene.CreateObject("LobbyLogics");
    logics.AddComponent<TutorialLogic>();
    logics.AddComponent<LobbyLogic>();
    logics.AddComponent<LobbyPagesChangerLogic>();
    logics.AddComponent<BottomMenuViewLogic>();
    logics.AddComponent<TopMenuViewLogic>();
}

}  // namespace game::lobby
