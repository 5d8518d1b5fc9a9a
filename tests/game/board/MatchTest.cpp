#include "game/GameTestFixture.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ItemsMatchLogic.h"
#include "game/tourney/TourneyFeature.h"

namespace game::testing {

using items::EnumItemState;
using items::ItemRefs;

class MatchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The second cycled level: six groups of three.
        StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 4})");
    }
    // Puts items straight into the tray as a hint or the opponent would (there is no finger for them).
    void Place(ItemRefs* item, bool byOpponent) {
        Items().SetItemState(item, EnumItemState::Placed, byOpponent, false);
    }
    void WatchMatches() {
        _watch =
            Items().OnLastMatchedItemsSet.Subscribe([this] { matches.push_back(Items().lastMatchedItems); });
    }
    std::vector<std::vector<ItemRefs*>> matches;

private:
    engine::Subscription _watch;
};

TEST_F(MatchTest, TheGroupWithThreePlacedMatchesInCreationOrder) {
    Start();
    WatchMatches();
    // Creation order of the placed items: groups 2, 5, 2, 2.
    auto g2 = ItemsOfGroup(2);
    auto g5 = ItemsOfGroup(5);
    Place(g2[0], false);
    Place(g5[0], false);
    Place(g2[2], false);
    Place(g2[1], false);
    session->Step();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0], (std::vector<ItemRefs*>{g2[0], g2[1], g2[2]}));
    EXPECT_EQ(g5[0]->state, EnumItemState::Placed);
    // The three places are free at once, before the items vanish.
    EXPECT_EQ(TrayGroups(), (std::vector<int>{5}));
    EXPECT_TRUE(g2[0]->gameObject().ActiveInHierarchy());
    session->StepSeconds(0.6f);
    for (auto* item : g2) {
        EXPECT_FALSE(item->gameObject().ActiveInHierarchy());
    }
}

TEST_F(MatchTest, TwoFullGroupsMatchOnePerFrameTheEarlierFirst) {
    Start();
    WatchMatches();
    auto g1 = ItemsOfGroup(1);
    auto g0 = ItemsOfGroup(0);
    for (auto* item : {g1[0], g1[1], g1[2], g0[0], g0[1]}) {
        Place(item, false);
    }
    // The sixth place is taken without a free one left; the group of the earlier candidate wins.
    Place(g0[2], false);
    session->Step();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0][0]->groupId, 0) << "group 0 was created before group 1";
    session->Step();
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[1][0]->groupId, 1);
}

TEST_F(MatchTest, EachSideMatchesOnlyItsOwnItemsAndScoresForItself) {
    Start();
    WatchMatches();
    auto& tourney = Hub<tourney::TourneyFeature>();
    int scoreEvents = 0;
    auto watch = tourney.OnScoreSet.Subscribe([&] { ++scoreEvents; });
    auto g3 = ItemsOfGroup(3);
    Place(g3[0], true);
    Place(g3[1], false);
    Place(g3[2], true);
    session->StepFrames(3);
    EXPECT_TRUE(matches.empty()) << "two of the opponent's and one of the player's do not match";

    auto g4 = ItemsOfGroup(4);
    for (auto* item : g4) {
        Place(item, true);
    }
    session->Step();
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_TRUE(matches[0][0]->usedByOpponent);
    EXPECT_EQ(tourney.OpponentScore(), 1);
    EXPECT_EQ(tourney.PlayerScore(), 0);
    EXPECT_EQ(scoreEvents, 1);
}

TEST_F(MatchTest, TheMatchPointIsOnTheMiddleItemByWorldX) {
    Start();
    Settle();
    auto g0 = ItemsOfGroup(0);
    for (auto* item : g0) {
        ASSERT_NE(TapGroup(0), nullptr);
        (void)item;
    }
    // Right after the match the items fly to the anchor; remember where the middle one stood.
    std::vector<ItemRefs*> byX = g0;
    session->StepSeconds(Items().settings.matchEffect.beforeMatchDelay * 0.5f);
    std::sort(byX.begin(), byX.end(), [](ItemRefs* a, ItemRefs* b) {
        return a->transform().Position().x < b->transform().Position().x;
    });
    const glm::vec3 expected = byX[1]->transform().Position() + Items().settings.matchEffect.matchPointOffset;
    session->StepSeconds(Items().settings.matchEffect.beforeMatchDelay +
                         Items().settings.matchEffect.moveToSingularityTime);
    for (auto* item : g0) {
        EXPECT_LT(glm::distance(item->transform().Position(), expected), 0.05f);
    }
}

TEST_F(MatchTest, ClearingTheBoardByTapsCompletesTheLevelOneSecondLater) {
    StoreRecord(R"({"dataVersion": 1.0})");
    Start();
    Settle();
    const int before = Levels().completeLevelsCount;
    for (int group = 0; group < 3; ++group) {
        for (int copy = 0; copy < 3; ++copy) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group;
        }
        session->StepSeconds(0.5f);
    }
    // The last match raised the score; the level ends a second later, not at once.
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    session->StepSeconds(0.6f);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::LevelComplete);
    EXPECT_EQ(Levels().completeLevelsCount, before + 1);
    EXPECT_TRUE(Levels().itemPairsToGenerate->empty());
    // The stars' claim shows first (a rewarded ad is ready); declining it opens the complete view,
    // whose button starts the next level, and only it.
    DeclineStarsClaimIfShown();
    session->StepSeconds(1.1f);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::LevelComplete);
    TapUi("Canvas/LevelCompleteView/NextLevelBtn");
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    EXPECT_EQ(Levels().levelId, 1);
}

struct TourneyEnd {
    int player, opponent;
    levels::EnumLevelState outcome;
};

TEST_F(MatchTest, ATourneyEndsOnScoreATieCompletes) {
    for (const TourneyEnd c : {TourneyEnd{5, 5, levels::EnumLevelState::LevelComplete},
                               TourneyEnd{4, 5, levels::EnumLevelState::LevelFailed}}) {
        Start();
        Levels().StartTourney();
        const int classicCount = Levels().completeLevelsCount;
        auto& tourney = Hub<tourney::TourneyFeature>();
        tourney.OpponentScore(c.opponent);
        tourney.PlayerScore(c.player - 1);
        // The last triple goes to the player by the debug key, which matches all at once.
        Items().settings.matchAllItemsOnSpaceDown = true;
        for (auto* item : Items().items) {
            if (item != Items().items.back()) {
                item->state = EnumItemState::Matched;
            }
        }
        for (auto* item : ItemsOfGroup(Items().items.back()->groupId)) {
            item->state = EnumItemState::None;
        }
        runtime.input.TapKey(engine::Key::Space);
        session->Step();
        EXPECT_EQ(tourney.PlayerScore(), c.player);
        session->StepSeconds(1.1f);
        EXPECT_EQ(Levels().state, c.outcome) << c.player << ":" << c.opponent;
        EXPECT_EQ(Levels().completeLevelsCount, classicCount) << "a tourney counts no classic level";
    }
}

TEST_F(MatchTest, TheDebugKeyMatchesEveryTripleAtOnceOneScoreEach) {
    Start();
    Items().settings.matchAllItemsOnSpaceDown = true;
    WatchMatches();
    int scoreEvents = 0;
    auto watch = Hub<tourney::TourneyFeature>().OnScoreSet.Subscribe([&] { ++scoreEvents; });
    runtime.input.TapKey(engine::Key::Space);
    session->Step();
    EXPECT_EQ(matches.size(), 6u);
    EXPECT_EQ(scoreEvents, 6);
    for (auto* item : Items().items) {
        EXPECT_EQ(item->state, EnumItemState::Matched);
        EXPECT_FALSE(item->gameObject().ActiveSelf()) << "no effects: gone at once";
    }
    session->StepSeconds(1.1f);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::LevelComplete);
}

TEST_F(MatchTest, TheConsoleCommandsReplyAndAct) {
    Start();
    EXPECT_EQ(console.Execute("levels 5"), "5 levels were finished!");
    EXPECT_EQ(Levels().completeLevelsCount, 5);
    EXPECT_EQ(console.Execute("color 255 0 51"), "Floor were repainted!");
    const glm::vec4 color = Levels().refs.floors[0]->material.BaseColor();
    EXPECT_NEAR(color.r, 1.0f, 1e-6);
    EXPECT_NEAR(color.g, 0.0f, 1e-6);
    EXPECT_NEAR(color.b, 0.2f, 1e-6);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_EQ(console.Execute("hide"), "Console were hidden!");
    EXPECT_FALSE(Levels().refs.debugConsole->ActiveSelf());
    // Typed input never crashes: it gets a reply.
    EXPECT_NE(console.Execute("levels five").find("not a whole number"), std::string::npos);
    EXPECT_NE(console.Execute("levels").find("takes 1"), std::string::npos);
    EXPECT_NE(console.Execute("levels 99999999999").find("not a whole number"), std::string::npos);
    EXPECT_NE(console.Execute("nonsense").find("Unknown command"), std::string::npos);
    EXPECT_NE(console.Execute("help").find("Repaints the floor"), std::string::npos);
}

// The level hub answers its commands only while it is enabled, and a torn-down scene leaves none
// behind that would reach a hub that is gone.
TEST_F(MatchTest, TheConsoleCommandsAreAnsweredOnlyWhileTheLevelHubIsEnabled) {
    Start();
    EXPECT_EQ(console.Execute("levels 5"), "5 levels were finished!");

    Levels().SetEnabled(false);
    for (const char* line : {"levels 7", "hide", "color 1 2 3"}) {
        EXPECT_NE(console.Execute(line).find("Unknown command"), std::string::npos) << line;
    }
    EXPECT_EQ(Levels().completeLevelsCount, 5);
    EXPECT_TRUE(Levels().refs.debugConsole->ActiveSelf());

    Levels().SetEnabled(true);
    EXPECT_EQ(console.Execute("levels 7"), "7 levels were finished!");
    EXPECT_EQ(Levels().completeLevelsCount, 7);

    session.reset();
    EXPECT_NE(console.Execute("levels 9").find("Unknown command"), std::string::npos);
}

// The board's completion check hangs on its own event: raised once per counted point, after the
// point is in the score, telling whether the opponent leads.
TEST_F(MatchTest, EachCountedPointIsAnnouncedOnceAfterTheScoreHoldsIt) {
    Start();
    auto& tourney = Hub<tourney::TourneyFeature>();
    std::vector<std::pair<int, bool>> announced;  // the scores' sum at the time, the opponent ahead
    auto watch = Levels().OnMatchPointCounted.Subscribe([&](bool opponentAhead) {
        announced.emplace_back(tourney.PlayerScore() + tourney.OpponentScore(), opponentAhead);
    });
    for (auto* item : ItemsOfGroup(4)) {
        Place(item, true);
    }
    session->Step();
    for (auto* item : ItemsOfGroup(1)) {
        Place(item, false);
    }
    session->Step();
    EXPECT_EQ(announced, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}}));
}

}  // namespace game::testing
