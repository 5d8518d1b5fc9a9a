#include "game/frame/InstallOrder.h"

#include "engine/core/Log.h"
#include "game/board/BoardInstaller.h"
#include "game/frame/FrameInstaller.h"
#include "game/tourney/TourneyInstaller.h"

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
        EXPECT_TRUE(order.Add<tourney::TourneyInstaller>());
    }
    engine::LogCapture log;
    InstallOrder order;
    EXPECT_TRUE(order.Add<FrameInstaller>());
    EXPECT_FALSE(order.Add<tourney::TourneyInstaller>());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "the tourney installer runs before the board installer"));
    EXPECT_TRUE(order.Add<levels::BoardInstaller>());
}

}  // namespace
}  // namespace game
