#include "game/progression/ProgressionTestFixture.h"

namespace game::testing {
namespace {

// Where the game stops in a chest's life, and whether it stops with the quit's save or is killed.
enum class Point { Claimed, StarsFlying, FullBeforeOpen, OpenedBeforeClaim, CoinsFlying };

struct RelaunchCase {
    const char* name;
    Point point;
    bool save;
};

class ChestRelaunchTest : public ProgressionTest, public ::testing::WithParamInterface<RelaunchCase> {
protected:
    // Plays to the point from a lobby with the stars chest at 30 of 32 (the claim points) or full
    // at 45 of 40 (the others, paying 100 coins and 2 hints); returns the stars claimed.
    int PlayTo(Point point) {
        if (point == Point::Claimed || point == Point::StarsFlying) {
            // One icon a star, so the flight is still going after the first landing.
            StartInLobbyWith(R"({"chest":1,"progress":30})", [](GameData& d) {
                StarsChest(32)(d);
                for (auto& row : d.progression.collectStuffEffect.stuffs) {
                    if (row.type == EnumStuff::Stars) {
                        row.objectsPerStuff = 1.0f;
                    }
                }
            });
            const int claimed = PlayLevelAndClaim();
            if (point == Point::StarsFlying) {
                TapUi("Canvas/LevelCompleteView/LobbyBtn");
                for (int frames = 0; frames < 60 * 3 && landings.empty(); ++frames) {
                    session->Step();
                }
                EXPECT_FALSE(landings.empty()) << "no star landed";
                EXPECT_LT(Chests().VisualProgress(EnumChest::Stars), 30 + claimed) << "the flight is over";
            }
            return claimed;
        }
        StartInLobbyWith(R"({"chest":1,"progress":45})", StarsChest(40, 100, 0, 2));
        TapUi(kStarsChest);
        if (point == Point::FullBeforeOpen) {
            return 0;
        }
        TapUi(kOpen);
        if (point == Point::OpenedBeforeClaim) {
            return 0;
        }
        for (int frames = 0; frames < 60 * 5 && !Reaches(kClaim); ++frames) {
            session->Step();
        }
        TapUi(kClaim);
        session->StepSeconds(0.8f);
        EXPECT_LT(Coins().coinsVisible, 300) << "the coins have landed already";
        EXPECT_GT(Collect().IconsInFlight(), 0);
        return 0;
    }
};

// Real values change once, at the grant, and are written at the end of that frame; shown values
// start equal to the real ones after a relaunch, so nothing is paid or flown twice.
TEST_P(ChestRelaunchTest, EveryRewardIsHeldExactlyOnceAfterARelaunch) {
    const auto& c = GetParam();
    const int claimed = PlayTo(c.point);
    Relaunch(c.save);
    Record();
    session->StepSeconds(5.0f);
    const bool opened = c.point == Point::OpenedBeforeClaim || c.point == Point::CoinsFlying;
    if (c.point == Point::Claimed || c.point == Point::StarsFlying) {
        EXPECT_EQ(Chests().Progress(EnumChest::Stars), 30 + claimed);
        EXPECT_EQ(Coins().coins, 200);
    } else {
        EXPECT_EQ(Chests().Progress(EnumChest::Stars), opened ? 5 : 45);
        EXPECT_EQ(Coins().coins, opened ? 300 : 200);
        EXPECT_EQ(Hints().hintsCount, opened ? 5 : 3);
    }
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), Chests().Progress(EnumChest::Stars))
        << "the shown progress starts at the real one";
    EXPECT_EQ(Coins().coinsVisible, Coins().coins);
    EXPECT_EQ(Hints().visibleHintsCount, Hints().hintsCount);
    EXPECT_TRUE(landings.empty()) << "a flight was replayed after the relaunch";
    EXPECT_FALSE(RewardView().IsShown());
    EXPECT_EQ(Shown(std::string(kStarsChest) + "/Collect"), Chests().IsFull(EnumChest::Stars));
}

INSTANTIATE_TEST_SUITE_P(
    Points, ChestRelaunchTest,
    ::testing::Values(RelaunchCase{"ClaimedQuit", Point::Claimed, true},
                      RelaunchCase{"ClaimedKilled", Point::Claimed, false},
                      RelaunchCase{"StarsFlyingQuit", Point::StarsFlying, true},
                      RelaunchCase{"StarsFlyingKilled", Point::StarsFlying, false},
                      RelaunchCase{"FullBeforeOpenQuit", Point::FullBeforeOpen, true},
                      RelaunchCase{"FullBeforeOpenKilled", Point::FullBeforeOpen, false},
                      RelaunchCase{"OpenedBeforeClaimQuit", Point::OpenedBeforeClaim, true},
                      RelaunchCase{"OpenedBeforeClaimKilled", Point::OpenedBeforeClaim, false},
                      RelaunchCase{"CoinsFlyingQuit", Point::CoinsFlying, true},
                      RelaunchCase{"CoinsFlyingKilled", Point::CoinsFlying, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::testing
