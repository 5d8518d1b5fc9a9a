#include "game/GameScene.h"

#include "engine/core/Scene.h"
#include "game/ads/AdsInstaller.h"
#include "game/analytics/AnalyticsInstaller.h"
#include "game/board/BoardInstaller.h"
#include "game/clock/ClockInstaller.h"
#include "game/collect/CollectInstaller.h"
#include "game/connectivity/ConnectivityInstaller.h"
#include "game/frame/FrameInstaller.h"
#include "game/frame/InstallOrder.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/hints/HintsInstaller.h"
#include "game/lobby/LobbyInstaller.h"
#include "game/progression/ProgressionInstaller.h"
#include "game/purchases/PurchasesInstaller.h"
#include "game/services/ServicesInstaller.h"
#include "game/stars/StarsInstaller.h"
#include "game/tourney/TourneyInstaller.h"
#include "game/wallet/WalletInstaller.h"

#include <cassert>

namespace game {
namespace {

// Runs one subsystem's installer after checking that the installers it must run after have run.
template <class Installer, class... Args>
decltype(auto) Install(InstallOrder& order, Args&&... args) {
    [[maybe_unused]] const bool inOrder = order.Add<Installer>();
    assert(inOrder && "an installer runs before one it must run after");
    return Installer::Install(std::forward<Args>(args)...);
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const GameData& data) {
    constexpr const char* ui = GameData::kUiFile;
    scene.BeginBuild();
    InstallOrder order;
    // The order below is the order of every event's handlers, and each subsystem includes only those
    // installed before it (its installer's header says what it runs after and which events its
    // logics handle). A subsystem asks those built on it through its hubs' requests and events.
    // The frame first: the start-up loads the record before anything is enabled; the UI comes next.
    auto& store = Install<FrameInstaller>(order, scene, data);
    // Whether the internet is reachable, below everything that needs the network.
    Install<connectivity::ConnectivityInstaller>(order, scene, ui);
    // The level flow at the bottom: the board, generated before anything inspects it.
    Install<levels::BoardInstaller>(order, scene,
                                    levels::BoardInstall{data.levels, data.items, data.layout, ui,
                                                         store.Part<levels::BoardStoredFields>()});
    // Rewards seen arriving: icons fly to their counters; the subsystems above start the flights.
    Install<collect::CollectInstaller>(order, scene,
                                       collect::CollectInstall{data.progression.collectStuffEffect, ui});
    // The store's products, which the ad gate reads (the no-ads purchase).
    Install<purchases::PurchasesInstaller>(order, scene);
    // The ad gate and the ad network's adapters, and the extra place's rewarded ad.
    Install<ads::AdsInstaller>(order, scene, ads::AdsInstall{data.ads, store.Part<ads::AdsStoredFields>()});
    // The wallet: coins and lives, their counters and the offers that sell for them (the tray-full
    // offer, more lives); it grants the first launch's coins and lives after the board's start-up.
    Install<wallet::WalletInstaller>(
        order, scene,
        wallet::WalletInstall{data.coins, data.lives, ui, store.Part<wallet::WalletStoredFields>(),
                              data.stars.claimStarsRoulette.noThanksTextAppearDelay});
    // The level clock and the pause: the countdown starts on the items the board has set; the
    // time-is-up offer sells seconds for an ad or the wallet's coins.
    Install<clock::ClockInstaller>(
        order, scene, clock::ClockInstall{data.timer, ui, store.Part<clock::ClockStoredFields>()});
    // The hints finish a group in the tray and sell more for an ad or coins.
    Install<hints::HintsInstaller>(
        order, scene, hints::HintsInstall{data.hints, ui, store.Part<hints::HintsStoredFields>()});
    // The stars count each match after the board has handled it and claim through the ads' gate.
    Install<stars::StarsInstaller>(
        order, scene, stars::StarsInstall{data.stars, ui, store.Part<stars::StarsStoredFields>()});
    // The chests fill from the claimed stars and the player level and pay through the wallet and the
    // hints; the reward view opens them and shows every flight's coins and lives landing. The first
    // start of another version drops the unfinished level before the lobby labels play.
    Install<progression::ProgressionInstaller>(
        order, scene,
        progression::ProgressionInstall{
            data.progression, ui, store.Part<progression::ProgressionStoredFields>(), [saved = &store] {
                // The start-up has copied the version of the last run aside. With no record loaded
                // there was no last run, and a record that names no version cannot tell: its
                // unfinished level is kept.
                const auto& prev = saved->data.prevBundleVersion;
                return saved->dataLoaded && !prev.empty() && prev != saved->data.currentBundleVersion;
            }});
    // The lobby and the tutorial, last of the play: the tutorial starts a new player's first level
    // once every subsystem has handled the start-up.
    Install<lobby::LobbyInstaller>(order, scene, lobby::LobbyInstall{data.lobby, data.tutorial, ui});
    // The versus mode: a level against a simulated opponent, entered from the lobby for coins or an
    // ad; it counts each match after the board has handled it. Its names and flags come last.
    Install<tourney::TourneyInstaller>(
        order, scene,
        tourney::TourneyInstall{data.tourney, ui, store.Part<tourney::TourneyStoredFields>(),
                                store.Part<wallet::WalletStoredFields>()},
        tourney::NamesAndFlagsInstall{data.countryCodes, data.opponents, ui,
                                      store.Part<tourney::TourneyStoredFields>()});
    // The device services: the vibrations answer the board's item events; the consent view waits
    // for the ad service.
    Install<services::ServicesInstaller>(
        order, scene,
        services::ServicesInstall{store.Part<services::ServicesStoredFields>(), data.consent, ui});
    // A subsystem with a hub only, for now.
    Install<analytics::AnalyticsInstaller>(order, scene);
    scene.EndBuild();
}

}  // namespace game
