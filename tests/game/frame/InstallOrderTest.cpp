#include "game/frame/InstallOrder.h"

#include "engine/core/Log.h"
#include "game/ads/AdsInstaller.h"
#include "game/board/BoardInstaller.h"
#include "game/clock/ClockInstaller.h"
#include "game/collect/CollectInstaller.h"
#include "game/frame/FrameInstaller.h"
#include "game/hints/HintsInstaller.h"
#include "game/lobby/LobbyInstaller.h"
#include "game/progression/ProgressionInstaller.h"
#include "game/purchases/PurchasesInstaller.h"
#include "game/stars/StarsInstaller.h"
#include "game/wallet/WalletInstaller.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The game scene's own order passes the check; an installer placed before one it must run after is
// caught and named.
TEST(InstallOrderTest, AnInstallerBeforeOneItMustRunAfterIsCaughtAndNamed) {
    {
        InstallOrder order;
        EXPECT_TRUE(order.Add<FrameInstaller>());
        EXPECT_TRUE(order.Add<levels::BoardInstaller>());
        EXPECT_TRUE(order.Add<collect::CollectInstaller>());
        EXPECT_TRUE(order.Add<purchases::PurchasesInstaller>());
        EXPECT_TRUE(order.Add<ads::AdsInstaller>());
        EXPECT_TRUE(order.Add<wallet::WalletInstaller>());
        EXPECT_TRUE(order.Add<clock::ClockInstaller>());
        EXPECT_TRUE(order.Add<hints::HintsInstaller>());
        EXPECT_TRUE(order.Add<stars::StarsInstaller>());
        // The lobby labels play after the progression has dropped a level the new version cannot use.
        EXPECT_TRUE(order.Add<progression::ProgressionInstaller>());
        EXPECT_TRUE(order.Add<lobby::LobbyInstaller>());
    }
    engine::LogCapture log;
    InstallOrder order;
    EXPECT_TRUE(order.Add<FrameInstaller>());
    EXPECT_FALSE(order.Add<lobby::LobbyInstaller>());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the lobby installer runs before the board installer"));
    EXPECT_TRUE(order.Add<levels::BoardInstaller>());
}

}  // namespace
}  // namespace game
