#include "game/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/View.h"
#include "game/ads/AdsInstaller.h"
#include "game/analytics/AnalyticsInstaller.h"
#include "game/board/BoardInstaller.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelFailedViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/clock/ClockInstaller.h"
#include "game/frame/FrameInstaller.h"
#include "game/frame/InstallOrder.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/hints/HintsInstaller.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/LobbyInstaller.h"
#include "game/lobby/TutorialFeature.h"
#include "game/purchases/PurchasesInstaller.h"
#include "game/services/ServicesInstaller.h"
#include "game/stars/StarsInstaller.h"
#include "game/tourney/TourneyInstaller.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/WalletInstaller.h"

#include <algorithm>
#include <cassert>
#include <vector>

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

// Turns the lobby to its shop page, for the offers whose buyer is short of coins. The lobby is built
// on the board and the clock, and its hub is created after theirs: looked up when called.
std::function<void()> OpenShopPageOf(engine::Scene& scene) {
    return [&scene] {
        if (auto* lobbyHub = scene.Find<lobby::LobbyFeature>()) {
            lobbyHub->SetPage(lobby::EnumLobbyPage::Shop);
        }
    };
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

// Whether the get-more-hints offer is open, for the clock and the wallet: the hints are built after
// both, so their hub is looked up when read.
std::function<bool()> GetMoreHintsViewActiveOf(engine::Scene& scene) {
    return [&scene] {
        const auto* hints = scene.Find<hints::HintsFeature>();
        return hints && hints->isGetMoreHintsViewActive;
    };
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
    link.getMoreHintsViewActive = GetMoreHintsViewActiveOf(scene);
    link.levelCompletionPending = [&levels] { return levels.levelCompletionPending; };
    link.itemsCount = [&items] { return static_cast<int>(items.items.size()); };
    link.failLevel = [&levels] { levels.SetLevelState(EnumLevelState::LevelFailed); };
    link.goToLobby = [&levels] { levels.SetLevelState(EnumLevelState::Lobby); };
    link.continueClassic = [&levels] { levels.ContinueClassic(); };
    link.setCatchDisabled = [&items](bool disabled) { items.catchDisabled = disabled; };
    link.openShopPage = OpenShopPageOf(scene);
    link.shade = levels.refs.shade;
    link.levelStateSet = &levels.OnLevelStateSet;
    link.itemsSet = &items.OnItemsSet;
    return link;
}

// The tray-full offer's reads of the wallet: the board is built before the wallet, which reads the
// board, so the wallet's hub is looked up when read.
levels::NoFreePlacesLink NoFreePlacesLinkOf(engine::Scene& scene) {
    const auto coinsHub = [&scene] { return scene.Find<wallet::CoinsFeature>(); };
    levels::NoFreePlacesLink link;
    link.coins = [coinsHub] { return coinsHub()->coins; };
    link.coinsVisible = [coinsHub] { return coinsHub()->coinsVisible; };
    link.payToContinue = [coinsHub](int price) {
        return coinsHub()->AddCoins(-price, true, wallet::EnumCoinsItem::NoMorePlaces);
    };
    link.openShopPage = OpenShopPageOf(scene);
    return link;
}

// The clock's reads of the coins: the wallet reads the level flow, which reads the timer.
clock::ClockWalletLink ClockWalletLinkOf(wallet::CoinsFeature& coins) {
    clock::ClockWalletLink link;
    link.coinsVisible = [&coins] { return coins.coinsVisible; };
    link.coins = [&coins] { return coins.coins; };
    link.payForTime = [&coins](int cost) {
        return coins.AddCoins(-cost, true, wallet::EnumCoinsItem::AdditionalTime);
    };
    return link;
}

// The pause's reads and requests of the level, items and lives hubs: the board reads the timer and the
// wallet reads the board, so the clock includes neither.
clock::PauseLink PauseLinkOf(engine::Scene& scene) {
    using levels::EnumLevelState;
    auto& levels = *scene.Find<levels::LevelsFeature>();
    auto& items = *scene.Find<items::ItemsFeature>();
    auto& lives = *scene.Find<wallet::LivesFeature>();
    clock::PauseLink link;
    link.levelRunning = [&levels] { return levels.state == EnumLevelState::Running; };
    link.inLobby = [&levels] { return levels.state == EnumLevelState::Lobby; };
    link.currentLevelVsOpponent = [&levels] { return levels.currentLevelVsOpponent; };
    // The lobby's hub is created after the clock's: looked up when read.
    link.tutorialActive = [&scene] {
        const auto* tutorial = scene.Find<lobby::TutorialFeature>();
        return tutorial && tutorial->isTutorialActive;
    };
    link.hasUnmatchedItem = [&items] {
        return std::any_of(items.items.begin(), items.items.end(), [](const items::ItemRefs* i) {
            return i->state != items::EnumItemState::Matched;
        });
    };
    link.canPlay = [&lives] { return lives.CanPlay(); };
    link.setCatchDisabled = [&items](bool disabled) { items.catchDisabled = disabled; };
    link.goToLobby = [&levels] { levels.SetLevelState(EnumLevelState::Lobby); };
    link.startClassic = [&levels] { levels.StartClassic(); };
    link.payLife = [&lives] { lives.OnPayLife.Raise(); };
    link.showGetMoreLivesView = [&lives] { lives.ShowGetMoreLivesView(); };
    link.shade = levels.refs.shade;
    link.levelStateSet = &levels.OnLevelStateSet;
    return link;
}

// The tutorial's reads of the level and items hubs: the board reads the tutorial's flag, so the
// tutorial does not include the board.
lobby::TutorialLink TutorialLinkOf(engine::Scene& scene) {
    auto& levels = *scene.Find<levels::LevelsFeature>();
    auto& items = *scene.Find<items::ItemsFeature>();
    lobby::TutorialLink link;
    link.completeLevelsCount = [&levels] { return levels.completeLevelsCount; };
    link.levelRunning = [&levels] { return levels.state == levels::EnumLevelState::Running; };
    link.freshClassicRunning = [&levels] {
        return levels.state == levels::EnumLevelState::Running && !levels.isLevelContinued &&
               !levels.currentLevelVsOpponent;
    };
    link.startClassic = [&levels] { levels.StartClassic(); };
    link.camera = [&levels] { return levels.refs.camera; };
    link.items = [&items] {
        std::vector<lobby::TutorialItem> out;
        out.reserve(items.items.size());
        for (const items::ItemRefs* item : items.items) {
            out.push_back({item->itemId, item->groupId, item->state == items::EnumItemState::Placed,
                           item->state == items::EnumItemState::None, &item->gameObject()});
        }
        return out;
    };
    link.preInit = &levels.OnPreInit;
    link.init = &levels.OnInit;
    link.levelStateSet = &levels.OnLevelStateSet;
    link.lastMatchedItemsSet = &items.OnLastMatchedItemsSet;
    link.subscribeItemStateSet = [&items](std::function<void()> handler) {
        return items.OnItemStateSet.Subscribe(
            [handler = std::move(handler)](items::ItemRefs*) { handler(); });
    };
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
    // A turn to the shop closes the offer: the shop sells what the offer would.
    auto* lobbyHub = scene.Find<lobby::LobbyFeature>();
    connections.Add(lobbyHub->OnPageSet.Subscribe([lives, lobbyHub] {
        if (lobbyHub->currentPage == lobby::EnumLobbyPage::Shop) {
            lives->HideGetMoreLivesView();
        }
    }));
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
        levels::BoardInstall{
            data.levels, data.items, data.layout, GameData::kUiFile, store.Part<levels::BoardStoredFields>(),
            data.stars.claimStarsRoulette.noThanksTextAppearDelay, NoFreePlacesLinkOf(scene)});
    // The versus mode counts each match after the board has handled it.
    Install<tourney::TourneyInstaller>(order, scene);
    // The wallet, bound to the top bar and to its part of the record; it grants the first launch's
    // coins and lives after the board has handled the start-up.
    Install<wallet::WalletInstaller>(
        order, scene,
        wallet::WalletInstall{data.coins, data.lives, GameData::kUiFile,
                              store.Part<wallet::WalletStoredFields>(), GetMoreHintsViewActiveOf(scene)});
    // The ad gate and the ad network's adapters, after the board whose extra place they pay for.
    Install<ads::AdsInstaller>(order, scene,
                               ads::AdsInstall{data.ads, AdsLevelLinkOf(*scene.Find<levels::LevelsFeature>()),
                                               store.Part<ads::AdsStoredFields>()});
    // The level clock starts its countdown on the items the board has set, held while an ad shows or
    // the pause view is open; its time-is-up offer sells seconds for the wallet's coins.
    Install<clock::ClockInstaller>(
        order, scene,
        clock::ClockInstall{data.timer, ClockLevelLinkOf(scene),
                            ClockWalletLinkOf(*scene.Find<wallet::CoinsFeature>()), GameData::kUiFile,
                            store.Part<clock::ClockStoredFields>(), PauseLinkOf(scene)});
    // The hints finish a group in the tray and sell more for an ad or coins, after the wallet and the ads.
    Install<hints::HintsInstaller>(
        order, scene,
        hints::HintsInstall{data.hints, GameData::kUiFile, store.Part<hints::HintsStoredFields>()});
    // The stars count each match after the board has handled it and claim through the ads' gate.
    Install<stars::StarsInstaller>(
        order, scene,
        stars::StarsInstall{data.stars, GameData::kUiFile, store.Part<stars::StarsStoredFields>()});
    // The lobby, after the board and the wallet whose level and lives its play button reads; its
    // tutorial starts the first level for a new player, after the board has handled the start-up.
    Install<lobby::LobbyInstaller>(
        order, scene,
        lobby::LobbyInstall{data.lobby, data.tutorial, TutorialLinkOf(scene), GameData::kUiFile});
    ConnectGetMoreLivesOffer(scene);
    // Subsystems with a hub only, for now.
    Install<purchases::PurchasesInstaller>(order, scene);
    Install<services::ServicesInstaller>(order, scene);
    Install<analytics::AnalyticsInstaller>(order, scene);
    scene.EndBuild();
}

}  // namespace game
