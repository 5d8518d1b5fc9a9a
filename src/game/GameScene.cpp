#include "game/GameScene.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsInstaller.h"
#include "game/analytics/AnalyticsInstaller.h"
#include "game/board/BoardInstaller.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/ClockInstaller.h"
#include "game/frame/FrameInstaller.h"
#include "game/frame/InstallOrder.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/LobbyInstaller.h"
#include "game/lobby/TutorialFeature.h"
#include "game/purchases/PurchasesInstaller.h"
#include "game/services/ServicesInstaller.h"
#include "game/tourney/TourneyInstaller.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/WalletInstaller.h"

#include <vector>

#include <cassert>

namespace game {
namespace {

// Keeps the handlers the composition root connects between subsystems for the scene's life.
class EventConnections : public engine::Component {
public:
    void Add(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

private:
    std::vector<engine::Subscription> _subscriptions;
};

// Runs one subsystem's installer after checking that the installers it must run after have run.
template <class Installer, class... Args>
decltype(auto) Install(InstallOrder& order, Args&&... args) {
    [[maybe_unused]] const bool inOrder = order.Add<Installer>();
    assert(inOrder && "an installer runs before one it must run after");
    return Installer::Install(std::forward<Args>(args)...);
}

// The ads' reads of the level hub: the board asks the ads for its extra place, so the ads do not
// include the board.
ads::AdsLevelLink AdsLevelLinkOf(levels::LevelsFeature& levels) {
    using levels::EnumLevelState;
    ads::AdsLevelLink link;
    link.completeLevelsCount = [&levels] { return levels.completeLevelsCount; };
    link.levelRunning = [&levels] { return levels.state == EnumLevelState::Running; };
    link.currentLevelVsOpponent = [&levels] { return levels.currentLevelVsOpponent; };
    link.backInLobbyFromLevelEnd = [&levels] {
        return levels.state == EnumLevelState::Lobby && (levels.prevState == EnumLevelState::LevelComplete ||
                                                         levels.prevState == EnumLevelState::LevelFailed);
    };
    link.levelStateSet = &levels.OnLevelStateSet;
    return link;
}

// The clock's reads of the level and items hubs: the board reads the timer, so the clock does not
// include the board.
clock::ClockLevelLink ClockLevelLinkOf(engine::Scene& scene) {
    using levels::EnumLevelState;
    auto& levels = *scene.Find<levels::LevelsFeature>();
    auto& items = *scene.Find<items::ItemsFeature>();
    const auto stateIs = [&levels](EnumLevelState state) {
        return [&levels, state] { return levels.state == state; };
    };
    clock::ClockLevelLink link;
    link.levelRunning = stateIs(EnumLevelState::Running);
    link.inLobby = stateIs(EnumLevelState::Lobby);
    link.levelComplete = stateIs(EnumLevelState::LevelComplete);
    link.levelFailed = stateIs(EnumLevelState::LevelFailed);
    link.isLevelContinued = [&levels] { return levels.isLevelContinued; };
    link.currentLevelVsOpponent = [&levels] { return levels.currentLevelVsOpponent; };
    // The lobby's hub is created after the clock's: looked up when read.
    link.tutorialActive = [&scene] {
        const auto* tutorial = scene.Find<lobby::TutorialFeature>();
        return tutorial && tutorial->isTutorialActive;
    };
    link.itemsCount = [&items] { return static_cast<int>(items.items.size()); };
    link.failLevel = [&levels] { levels.SetLevelState(EnumLevelState::LevelFailed); };
    link.levelStateSet = &levels.OnLevelStateSet;
    link.itemsSet = &items.OnItemsSet;
    return link;
}

// A tap that would start a level with no life in hand opens the get-more-lives offer: the lobby's
// play button, the complete view's next level and the failed view's restart raise it, and the
// wallet's offer answers.
void ConnectGetMoreLivesOffer(engine::Scene& scene) {
    auto* lives = scene.Find<wallet::LivesFeature>();
    const auto offer = [lives] { lives->ShowGetMoreLivesView(); };
    auto& connections = scene.CreateObject("GetMoreLivesConnections").AddComponent<EventConnections>();
    connections.Add(scene.Find<lobby::LobbyFeature>()->OnPlayWithoutLife.Subscribe(offer));
    connections.Add(scene.Find<levels::LevelCompleteViewFeature>()->OnNextLevelWithoutLife.Subscribe(offer));
    connections.Add(scene.Find<levels::LevelFailedViewFeature>()->OnRestartWithoutLife.Subscribe(offer));
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameData& data) {
    scene.BeginBuild();
    InstallOrder order;
    // The creation order below is the order of every event's handlers; each installer's header says
    // which events its logics handle and what it runs after.
    // The frame first: the start-up loads the record before anything is enabled; the UI comes next.
    auto& store = Install<FrameInstaller>(order, scene, data);
    // The board, bound to the UI and to its part of the record; its logics generate the board before
    // anything inspects it.
    Install<levels::BoardInstaller>(
        order, scene,
        levels::BoardInstall{data.levels, data.items, data.layout, GameData::kUiFile,
                             store.Part<levels::BoardStoredFields>()});
    // The versus mode counts each match after the board has handled it.
    Install<tourney::TourneyInstaller>(order, scene);
    // The wallet, bound to the top bar and to its part of the record; it grants the first launch's
    // coins and lives after the board has handled the start-up.
    Install<wallet::WalletInstaller>(order, scene,
                                     wallet::WalletInstall{data.coins, data.lives, GameData::kUiFile,
                                                           store.Part<wallet::WalletStoredFields>()});
    // The ad gate and the ad network's adapters, after the board whose extra place they pay for.
    Install<ads::AdsInstaller>(order, scene,
                               ads::AdsInstall{data.ads, AdsLevelLinkOf(*scene.Find<levels::LevelsFeature>()),
                                               store.Part<ads::AdsStoredFields>()});
    // The level clock starts its countdown on the items the board has set, held while an ad shows.
    Install<clock::ClockInstaller>(order, scene,
                                   clock::ClockInstall{data.timer, ClockLevelLinkOf(scene), GameData::kUiFile,
                                                       store.Part<clock::ClockStoredFields>()});
    // The lobby, after the board and the wallet whose level and lives its play button reads.
    Install<lobby::LobbyInstaller>(order, scene, lobby::LobbyInstall{data.lobby, GameData::kUiFile});
    ConnectGetMoreLivesOffer(scene);
    // Subsystems with a hub only, for now.
    Install<purchases::PurchasesInstaller>(order, scene);
    Install<services::ServicesInstaller>(order, scene);
    Install<analytics::AnalyticsInstaller>(order, scene);
    scene.EndBuild();
}

}  // namespace game
