#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/progression/ChestsLogic.h"
#include "game/progression/ProgressionTestFixture.h"

#include <numeric>

namespace game::testing {
namespace {

using levels::EnumLevelState;

class ChestsTest : public ProgressionTest {
protected:
    std::string ChestLabel(const char* view) {
        return Text(std::string(view) + "/InProgress/Bar/ProgressText");
    }
    bool CollectShown(const char* view) { return Shown(std::string(view) + "/Collect"); }
};

// A level cleared and its stars claimed: the stars chest holds them at once (and the record with
// it), the lobby shows the chest as it was until the stars have flown in, then full with the
// surplus kept; opening it leaves the surplus.
TEST_F(ChestsTest, ClaimedStarsFillTheStarsChestAndFlyIntoItsViewInTheLobby) {
    StartInLobbyWith(R"({"chest":1,"progress":30})", StarsChest(32));
    const int claimed = PlayLevelAndClaim();
    ASSERT_GT(claimed, 2) << "the level paid too few stars to fill the chest";
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), 30 + claimed);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), 30);
    session->Step();
    EXPECT_EQ(SavedChest(EnumChest::Stars), 30 + claimed) << "the claim's chest progress was not written";
    EXPECT_TRUE(ChestViews().NeedToCollectStuff());
    auto* point = Hub<levels::LevelCompleteViewFeature>().viewRefs.lobbyBtnGreenPointObj;
    EXPECT_TRUE(point->ActiveInHierarchy()) << "a full chest lights the lobby button";

    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(ChestLabel(kStarsChest), "30/32");
    EXPECT_FALSE(CollectShown(kStarsChest));
    // A press before the stars land opens nothing: the button reads the shown progress.
    TapUi(kStarsChest);
    EXPECT_FALSE(RewardView().IsShown());
    session->StepSeconds(Chests().settings.delayBeforeCollectVisualStars - 0.1f);
    EXPECT_TRUE(Shares(EnumStuff::Stars).empty()) << "the stars flew before the lobby's delay";
    StepUntilLanded();
    const auto shares = Shares(EnumStuff::Stars);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), claimed);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), 30 + claimed);
    EXPECT_EQ(ChestLabel(kStarsChest), "32/32");
    EXPECT_TRUE(CollectShown(kStarsChest));

    OpenAndClaim(kStarsChest);
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), claimed - 2);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), claimed - 2);
    EXPECT_EQ(ChestLabel(kStarsChest), fmt::format("{}/32", claimed - 2));
}

TEST_F(ChestsTest, ProgressChangesAreClampedAtZeroAndReportTheDeltaApplied) {
    struct Case {
        int start;
        int delta;
        int progress;
        std::vector<int> reported;
    };
    const std::vector<Case> cases = {
        {3, -10, 0, {-3}}, {90, 25, 115, {25}}, {5, 0, 5, {}}, {0, -4, 0, {}}, {7, -7, 0, {-7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.delta);
        StartInLobbyWith(fmt::format(R"({{"chest":2,"progress":{}}})", c.start));
        std::vector<int> reported;
        auto sub = Chests().OnProgressChanged.Subscribe([&](EnumChest chest, int applied) {
            EXPECT_EQ(chest, EnumChest::Levels);
            reported.push_back(applied);
        });
        Chests().OnChangeProgress.Raise(EnumChest::Levels, c.delta);
        EXPECT_EQ(Chests().Progress(EnumChest::Levels), c.progress);
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(ChestsTest, TheFirstChangeOfAKindWithoutAnEntryCreatesIt) {
    StartInLobbyWith("");
    EXPECT_TRUE(Chests().chestsDatas.empty());
    EXPECT_EQ(ChestLabel(kStarsChest),
              fmt::format("0/{}", Chests().settings.Find(EnumChest::Stars)->maxProgress));
    EXPECT_FALSE(Shown(std::string(kStarsChest) + "/InProgress/Bar/Fill")) << "an empty chest shows no fill";
    Chests().OnChangeProgress.Raise(EnumChest::Levels, 2);
    ASSERT_NE(Chests().Find(EnumChest::Levels), nullptr);
    EXPECT_EQ(Chests().Find(EnumChest::Levels)->visualProgress, 0);
    EXPECT_EQ(Chests().Find(EnumChest::Stars), nullptr);
}

// The fill's width runs over the authored range of its bar: 20 to 300 units at 3 of 12 is 90.
TEST_F(ChestsTest, TheFillFollowsTheShownProgressOverItsRange) {
    constexpr float kBar = 250.0f;  // the bar's width in the layout
    struct Case {
        int shown;
        float width;
    };
    for (const Case& c : {Case{3, 90.0f}, Case{12, 300.0f}, Case{20, 300.0f}, Case{6, 160.0f}}) {
        SCOPED_TRACE(c.shown);
        StartInLobbyWith(fmt::format(R"({{"chest":2,"progress":{}}})", c.shown), [](GameData& d) {
            d.progression.chests.fillImageWidthRange = {20.0f / kBar, 300.0f / kBar};
            for (auto& row : d.progression.chests.chestSettingsList) {
                if (row.chest == game::EnumChest::Levels) {
                    row.maxProgress = 12;
                }
            }
        });
        auto* fill = session->Scene()
                         .FindObject(std::string(kLevelsChest) + "/InProgress/Bar/Fill")
                         ->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(fill->SizeAlong(engine::RectTransform::Axis::Horizontal), c.width, 0.01f);
        EXPECT_EQ(ChestLabel(kLevelsChest), fmt::format("{}/12", std::min(c.shown, 12)));
        EXPECT_EQ(CollectShown(kLevelsChest), c.shown >= 12);
    }
}

// Two levels cleared one after the other: one flight brings both claims on the next visit.
TEST_F(ChestsTest, TwoClaimsWithoutALobbyVisitFlyInAsOne) {
    StartInLobbyWith("", StarsChest(500));
    const int first = PlayLevelAndClaim();
    TapUi("Canvas/LevelCompleteView/NextLevelBtn");
    Settle(1.0f);
    CompleteLevel();
    DeclineStarsClaimIfShown();
    const int second = claims.back();
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    StepUntilLanded();
    const auto shares = Shares(EnumStuff::Stars);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), first + second);
    // One flight of stars (the badge's levels icons fly on their own).
    EXPECT_EQ(
        std::count_if(landings.begin(), landings.end(),
                      [](const auto& l) { return std::get<0>(l) == EnumStuff::Stars && std::get<2>(l); }),
        1);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), first + second);
}

// Stars still in the air when the lobby shows again are not counted twice: the shown progress
// never passes the real one, so a chest that is not full never offers itself.
TEST_F(ChestsTest, StarsInFlightAreNotCountedAgainOnTheNextLobbyVisit) {
    StartInLobbyWith(R"({"chest":1,"progress":0})", StarsChest(40));
    const int claimed = PlayLevelAndClaim();
    // Stars of the console already on their way as the lobby shows.
    console.Execute("AddStarsToChest");
    const int added = Chests().settings.progressToAddToChest;
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    int most = 0;
    for (int frames = 0; frames < 60 * 8; ++frames) {
        session->Step();
        most = std::max(most, Chests().VisualProgress(EnumChest::Stars));
        ASSERT_LE(Chests().VisualProgress(EnumChest::Stars), Chests().Progress(EnumChest::Stars));
    }
    EXPECT_EQ(most, claimed + added);
    const auto shares = Shares(EnumStuff::Stars);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), claimed + added);
    EXPECT_FALSE(CollectShown(kStarsChest));
}

// Lobby, play and back to the lobby while the stars are in the air: they land once, wherever the
// player is, and the second visit starts no flight of its own.
TEST_F(ChestsTest, AFlightCutByALevelLandsOnceAndTheNextVisitFliesNothingMore) {
    StartInLobbyWith(R"({"chest":1,"progress":0})", [](GameData& d) {
        StarsChest(500)(d);
        for (auto& row : d.progression.collectStuffEffect.stuffs) {
            if (row.type == EnumStuff::Stars) {
                row.objectsPerStuff = 1.0f;
            }
        }
    });
    const int claimed = PlayLevelAndClaim();
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    for (int frames = 0; frames < 60 * 3 && landings.empty(); ++frames) {
        session->Step();
    }
    ASSERT_FALSE(landings.empty());
    ASSERT_LT(Chests().VisualProgress(EnumChest::Stars), claimed) << "the flight ended before the level";
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    Settle(1.0f);
    TapUi("Canvas/Board/PauseBtn");
    TapUi("Canvas/PauseView/Panel/LobbyBtn");
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    StepUntilLanded();
    session->StepSeconds(2.0f);
    const auto shares = Shares(EnumStuff::Stars);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), claimed);
    // One flight of stars (the badge's levels icons fly on their own).
    EXPECT_EQ(
        std::count_if(landings.begin(), landings.end(),
                      [](const auto& l) { return std::get<0>(l) == EnumStuff::Stars && std::get<2>(l); }),
        1);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), claimed);
}

// The collect button trusts the shown progress; the opening pays only from the real one.
TEST_F(ChestsTest, AChestWhoseRealProgressFellShortOpensForNothing) {
    StartInLobbyWith(R"({"chest":1,"progress":40})", StarsChest(40));
    ASSERT_TRUE(CollectShown(kStarsChest));
    engine::LogCapture log;
    Chests().OnChangeProgress.Raise(EnumChest::Stars, -5);
    TapUi(kStarsChest);
    ASSERT_TRUE(RewardView().IsShown());
    TapUi(kOpen);
    EXPECT_FALSE(RewardView().IsShown());
    EXPECT_EQ(Coins().coins, 200);
    EXPECT_EQ(Hints().hintsCount, 3);
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), 35);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds 35 of 40; it does not open"));
}

// Stored entries of no known chest, repeated or negative are mended on the way in, each logged,
// and the record holds the mended list after the next save.
TEST_F(ChestsTest, BadStoredEntriesAreIgnoredOrTakenAsZeroEachWithALogLine) {
    engine::LogCapture log;
    StartInLobbyWith(R"({"chest":0,"progress":5},{"chest":9,"progress":4},{"chest":1,"progress":-3},)"
                     R"({"chest":1,"progress":50},{"chest":2,"progress":7})");
    ASSERT_EQ(Chests().chestsDatas.size(), 2u);
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), 0);
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), 7);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Levels), 7);
    EXPECT_GE(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const engine::LogLine& l) {
                                return l.text.find("no known chest") != std::string::npos;
                            }),
              2);
    EXPECT_TRUE(log.Contains("the Stars chest twice; the first counts"));
    EXPECT_TRUE(log.Contains("a progress of -3 for the Stars chest; taken as 0"));
    Chests().OnChangeProgress.Raise(EnumChest::Levels, 1);
    session->Step();
    const auto saved = SavedRecord().chests;
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], (ChestLocalData{EnumChest::Stars, 0}));
    EXPECT_EQ(saved[1], (ChestLocalData{EnumChest::Levels, 8}));
}

TEST_F(ChestsTest, TheConsoleAddsToAChestAndFliesThatManyIntoItsView) {
    StartInLobbyWith("");
    const int added = Chests().settings.progressToAddToChest;
    ASSERT_TRUE(console.Commands().count("AddLevelsToChest"));
    EXPECT_EQ(console.Commands().at("AddLevelsToChest").argumentCount, 0);
    EXPECT_EQ(console.Commands().at("AddLevelsToChest").help, "");
    console.Execute("AddLevelsToChest");
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), added);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Levels), 0);
    StepUntilLanded();
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Levels), added);
    const auto shares = Shares(EnumStuff::Levels);
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), added);
}

TEST_F(ChestsTest, TheDumpShowsEveryChest) {
    StartInLobbyWith(R"({"chest":1,"progress":41},{"chest":2,"progress":3})", StarsChest(40));
    const auto hub = DumpedHubs().at("chests");
    ASSERT_EQ(hub.at("chestsDatas").size(), 2u);
    EXPECT_EQ(hub.at("chestsDatas")[0].at("chest"), "Stars");
    EXPECT_EQ(hub.at("chestsDatas")[0].at("progress"), 41);
    EXPECT_EQ(hub.at("chestsDatas")[0].at("visualProgress"), 41);
    EXPECT_EQ(hub.at("chestsDatas")[0].at("full"), true);
    EXPECT_EQ(hub.at("chestsDatas")[1].at("full"), false);
    EXPECT_EQ(hub.at("anyFull"), true);
    EXPECT_EQ(hub.at("chestToOpen"), "None");
    EXPECT_EQ(hub.at("needToCollectStuff"), false);
    EXPECT_EQ(hub.at("starsOwed"), 0);
}

}  // namespace
}  // namespace game::testing
