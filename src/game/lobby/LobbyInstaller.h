#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::lobby {

struct LobbySettings;
struct TutorialSettings;

// What the lobby and tutorial are built from: their settings and the UI their refs are bound in.
struct LobbyInstall {
    const LobbySettings& settings;
    const TutorialSettings& tutorial;
    std::string uiFile;  // names the UI document in the errors of missing refs
    std::string settingsFile = "lobby.json";
};

// Installs the lobby and tutorial: the hubs TutorialFeature (with its overlay) and LobbyFeature (bound
// to the lobby's view, its strip of pages, the play button and the two menus), and the logics, in the
// order their handlers run:
//   TutorialLogic           LevelsFeature.OnPreInit, OnInit (the first level for a new player),
//                           OnLevelStateSet, OnItemStateSet, OnLastMatchedItemsSet
//   LobbyLogic              LevelsFeature.OnInit (the lobby, or the first level), OnLevelStateSet,
//                           ItemsFeature.OnItemsSet, the play button (without a life: the
//                           get-more-lives offer), OnPageSet (a turn to the shop closes that offer),
//                           CoinsFeature.OnOpenShop; it answers LevelsFeature.OnIsTutorialActive
//   LobbyPagesChangerLogic  LevelsFeature.OnInit (the layout, before the first SetPage), OnPageSet,
//                           the drag catcher's end of drag
//   BottomMenuViewLogic     LevelsFeature.OnInit (SetPage(MainMenu)), OnLevelStateSet, OnPageSet,
//                           its buttons
//   TopMenuViewLogic        OnLevelStateSet
// Runs after the board, the wallet and the progression: the play button reads the level (which the
// first start of another version has dropped by then) and the lives, and opens the wallet's offer.
// A page of pagesOrder without its page or bottom-menu button in the UI, or any other missing ref,
// throws engine::DataError naming it.
class LobbyInstaller {
public:
    static constexpr std::string_view kName = "lobby";
    static constexpr std::array<std::string_view, 3> kRunsAfter{"board", "wallet", "progression"};

    static void Install(engine::Scene& scene, const LobbyInstall& in);
};

}  // namespace game::lobby
