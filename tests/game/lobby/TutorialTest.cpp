/*
 * Runs the tutorial frame by frame in a live game session and reads the feature's state, the
 * hand's and ring's screen positions and the physics world. The fixture turns the tutorial on
 * before a test starts its session, then subscribes to the completed steps, so the tests can
 * compare matches made with steps reported. Its helpers wait for a hint, turn the hand's pivot
 * into screen pixels and tap out a group of three, with game time stepped between the taps. A
 * separate test needs no session: it feeds changed tutorial.json values to the data reader and
 * checks which field the error names.
 */
#include "game/GameTestFixture.h"

#include "engine/core/DataReader.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/clock/PauseFeature.h"
#include "game/clock/TimerFeature.h"
#include "game/frame/LoaderFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/lobby/TutorialSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

using levels::EnumLevelState;
using lobby::TutorialFeature;

// A new player's first launch on the real scene, the tutorial's logic on.
class TutorialTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        playTutorial = true;
    }
    // The session must be started first, because the tutorial feature is reached through it; a
    // step reported during Start itself would not be recorded. A second call, as in the loop over
    // screen shapes, replaces the subscription but leaves the pairs already in steps.
    void StartNew() {
        Start();
        _steps = Tutorial().OnTutorialStepComplete.Subscribe(
            [this](int step, std::string name) { steps.emplace_back(step, std::move(name)); });
    }
    TutorialFeature& Tutorial() { return Hub<TutorialFeature>(); }
    bool OverlayShown() { return Tutorial().tutorialView.view->IsShown(); }
    float HandAlpha() { return Tutorial().tutorialView.handImage->Alpha(); }
    // Steps until a new showing of the hint has faded the hand in over an item.
    void WaitForHint() {
        // Clearing the id makes the loop wait until the feature sets one again; without this, a
        // hand already opaque from an earlier hint would end the wait at once. The alpha test then
        // holds on until the fade-in is done.
        Tutorial().hintedItemId = -1;
        for (int frame = 0; !(Tutorial().hintedItemId >= 0 && HandAlpha() >= 0.99f); ++frame) {
            ASSERT_LT(frame, 600) << "no hint within 10 s";
            session->Step();
        }
    }
    // Where the hand's pivot (its fingertip) shows on the screen.
    glm::vec2 HandScreenPoint() {
        // The pivot is taken in the space of the hand's parent, so it goes through the parent's
        // frame to the canvas and from there to the screen. The result can be compared directly
        // with the session's ScreenPointOf for an item.
        const auto& hand = Tutorial().tutorialView.handImage->gameObject();
        const auto frame = engine::RectTransform::FrameOf(hand);
        const auto parent = engine::RectTransform::FrameOf(*hand.Parent());
        auto* canvas = hand.GetComponent<engine::RectTransform>()->GetCanvas();
        return canvas->CanvasToScreen(parent.ToCanvas(frame.pivotPoint));
    }
    // Taps the given item and then two more of its group, which makes a match of three. The item
    // must not be null. Its group is copied before the first tap, so the item is not read again
    // once it has left the heap.
    void MatchGroupOf(items::ItemRefs* first) {
        const int group = first->groupId;
        Tap(first);
        for (int i = 0; i < 2; ++i) {
            Settle(0.5f);
            ASSERT_NE(TapGroup(group), nullptr);
        }
        // Callers check the steps and the overlay right after this returns, so the match gets a
        // second to play out.
        Settle(1.0f);
    }

    std::vector<std::pair<int, std::string>> steps;

private:
    // Declared after steps, so it is destroyed before the vector its callback writes to.
    engine::Subscription _steps;
};

TEST_F(TutorialTest, AFirstLaunchOpensIntoTheFirstLevelUnderTheOverlayWithoutTimerPauseOrExtraPlace) {
    StartNew();
    EXPECT_TRUE(Tutorial().isTutorialActive);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(HandAlpha(), 0.0f);
    EXPECT_EQ(Tutorial().tutorialView.pointerImage->Alpha(), 0.0f);
    EXPECT_FALSE(Hub<clock::PauseFeature>().IsButtonShown());
    EXPECT_FALSE(Levels().refs.openPlaceBtn->gameObject().ActiveSelf());
    // Three seconds give a countdown that starts late the time to show itself.
    session->StepSeconds(3.0f);
    EXPECT_EQ(Hub<clock::TimerFeature>().timerSecondsLeft, 0) << "no countdown";
}

TEST_F(TutorialTest, ALaunchWithACompletedLevelNeverShowsTheOverlay) {
    StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": 1})");
    StartNew();
    // The stepped time matters: an overlay or a hint that comes some seconds after the start would
    // be missed by a check made at once.
    session->StepSeconds(5.0f);
    EXPECT_FALSE(Tutorial().isTutorialActive);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Tutorial().hintedItemId, -1);
}

TEST_F(TutorialTest, AStoredNegativeCountOfCompletedLevelsStartsTheTutorial) {
    StoreRecord(R"({"dataVersion": 1.0, "completeLevelsCount": -4})");
    StartNew();
    EXPECT_TRUE(Tutorial().isTutorialActive);
    EXPECT_TRUE(OverlayShown());
}

// The hand lands on the point where the item shows, whatever the screen's shape.
TEST_F(TutorialTest, TheHandLandsOnTheItemsScreenPoint) {
    // The two shapes differ in proportion, not just in size: 540 by 960 is 9:16, 960 by 1280 is
    // 3:4. The size is set before StartNew, so each pass starts its session on that screen.
    for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(960, 1280)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        runtime.screen.width = screen.x;
        runtime.screen.height = screen.y;
        StartNew();
        Settle(2.0f);
        WaitForHint();
        auto* item = session->FindItem(Tutorial().hintedItemId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->state, items::EnumItemState::None);
        // The heap has settled: the item stands where the hint found it.
        const auto point = session->ScreenPointOf(*item);
        ASSERT_TRUE(point);
        const glm::vec2 hand = HandScreenPoint();
        EXPECT_NEAR(hand.x, point->x, 1.0f);
        EXPECT_NEAR(hand.y, point->y, 1.0f);
    }
}

// The first showing comes once the fallen heap lies still, so the hand points where its item stays;
// the ring stands around the item and the hand's tip beside it: no point the hand is drawn over
// reaches the item.
TEST_F(TutorialTest, TheFirstHintWaitsForTheHeapToSettleAndLeavesItsItemInSight) {
    StartNew();
    int frame = 0;
    // WaitForHint would not do here: the hand has to be checked in each frame before the first id
    // appears, and the frames counted. 600 frames are ten seconds at 60 a second.
    for (; Tutorial().hintedItemId < 0; ++frame) {
        ASSERT_LT(frame, 600) << "no hint within 10 s";
        EXPECT_EQ(HandAlpha(), 0.0f) << "the hand shows only with its hint";
        session->Step();
    }
    EXPECT_GT(frame, 30) << "the heap falls for a while before it lies still";
    EXPECT_EQ(session->Scene().Physics().World().AwakeCount(), 0) << "the heap lies still";
    auto* item = session->FindItem(Tutorial().hintedItemId);
    ASSERT_NE(item, nullptr);
    // Taken in the frame the hint appears, before the fade-in, to be compared below with the
    // item's place once the hand is opaque. An item still rolling would show as a difference.
    const auto found = session->ScreenPointOf(*item);
    ASSERT_TRUE(found);
    WaitForHint();  // the hand has faded in
    ASSERT_EQ(session->FindItem(Tutorial().hintedItemId), item) << "the same showing";
    const auto point = session->ScreenPointOf(*item);
    ASSERT_TRUE(point);
    EXPECT_NEAR(glm::distance(*point, *found), 0.0f, 1.0f) << "the item stayed where the hand points";

    const auto& pointer = Tutorial().tutorialView.pointerImage->gameObject();
    const glm::vec2 ring = pointer.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    EXPECT_NEAR(glm::distance(ring, *point), 0.0f, 1.5f) << "the ring stands around the item";
    const engine::Rect hand =
        Tutorial().tutorialView.handImage->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    int reached = 0;
    // Samples the hand's whole screen rectangle on a grid of 2 pixels and counts the points where
    // a pick finds the hinted item. Other items under the hand do not count.
    for (float x = hand.min.x; x <= hand.max.x; x += 2.0f) {
        for (float y = hand.min.y; y <= hand.max.y; y += 2.0f) {
            reached += session->ItemAt(glm::vec2(x, y)) == item ? 1 : 0;
        }
    }
    EXPECT_EQ(reached, 0) << "the hand covers none of its item";
    // Beside it: the hand's nearest corner is within two of its item's widths.
    const glm::vec2 nearest = glm::clamp(*point, hand.min, hand.max);
    // Clamping the item's point to the rectangle gives the rectangle's closest point to it. The
    // limit scales with the screen: at a width of 540 it would be 64.8 pixels.
    EXPECT_LT(glm::distance(nearest, *point), 0.12f * static_cast<float>(runtime.screen.width));
}

// On a real start the loader covers the game and then fades out: no hand shows until it is gone.
TEST_F(TutorialTest, NoHintShowsBeforeTheLoaderHasFadedOut) {
    // Built by hand instead of through StartNew, because the session has to begin in the loader
    // scene. No steps are recorded in this test.
    session = std::make_unique<GameSession>(runtime, TestData(), GameSession::FirstScene::Loader);
    int firstHintFrame = -1;
    int goneFrame = -1;
    for (int frame = 0; frame < 60 * 15 && firstHintFrame < 0; ++frame) {
        session->Step();
        const LoaderFeature* loader = session->Loader();
        ASSERT_NE(loader, nullptr);
        if (goneFrame < 0 && loader->IsGone()) {
            goneFrame = frame;
        }
        // Until the game scene exists there is no tutorial to ask, so only the loader is looked at
        // in these frames.
        if (!session->HasGameScene()) {
            continue;
        }
        if (Tutorial().hintedItemId >= 0 || HandAlpha() > 0.0f) {
            firstHintFrame = frame;
        }
        if (!loader->IsGone()) {
            EXPECT_EQ(HandAlpha(), 0.0f) << "frame " << frame;
        }
    }
    ASSERT_GE(goneFrame, 0) << "the loader never faded out";
    ASSERT_GE(firstHintFrame, 0) << "no hint after the loader";
    // Strictly later: a hint in the very frame the loader is first seen gone would fail too.
    EXPECT_GT(firstHintFrame, goneFrame);
}

TEST_F(TutorialTest, AfterATapTheHintPointsAtAnotherFreeItemOfTheSameGroup) {
    StartNew();
    Settle(2.0f);
    auto* first = TappableItem();
    ASSERT_NE(first, nullptr);
    Tap(first);
    Settle(0.5f);
    WaitForHint();
    auto* hinted = session->FindItem(Tutorial().hintedItemId);
    ASSERT_NE(hinted, nullptr);
    EXPECT_NE(hinted, first);
    EXPECT_EQ(hinted->groupId, first->groupId);
    EXPECT_EQ(hinted->state, items::EnumItemState::None);
}

TEST_F(TutorialTest, TwoMatchesEndTheTutorialAndTheLevelKeepsItsTimerAndPauseOff) {
    StartNew();
    Settle(2.0f);
    // Three matches are traced through this test: the first reports step 1 and leaves the tutorial
    // on, the second reports step 2 and ends it, the third reports step 3 and completes the level.
    MatchGroupOf(TappableItem());
    EXPECT_TRUE(Tutorial().isTutorialActive);
    EXPECT_TRUE(OverlayShown());
    MatchGroupOf(TappableItem());
    EXPECT_FALSE(Tutorial().isTutorialActive);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(steps, (std::vector<std::pair<int, std::string>>{{1, "clicks"}, {2, "clicks"}}));
    // The pause button and the extra place are looked at only when a level starts.
    EXPECT_FALSE(Hub<clock::PauseFeature>().IsButtonShown());
    EXPECT_FALSE(Levels().refs.openPlaceBtn->gameObject().ActiveSelf());
    EXPECT_EQ(Hub<clock::TimerFeature>().timerSecondsLeft, 0);
    // The last match of the level is step 3; the completion ends the tutorial for good.
    MatchGroupOf(TappableItem());
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back(), (std::pair<int, std::string>{3, "clicks"}));
    session->StepSeconds(1.5f);
    EXPECT_EQ(Levels().completeLevelsCount, 1);
    // The tutorial level has no stars: its complete view opens at once.
    TapUi("Canvas/LevelCompleteView/NextLevelBtn");
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << "the next level";
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Hub<clock::PauseFeature>().IsButtonShown());
}

// The failed level is set directly: the offers that fail a level on a full tray come with their own
// views.
TEST_F(TutorialTest, AfterAFailedTutorialLevelTheRetryShowsTheHintAgainAndItsFirstMatchEndsTheTutorial) {
    StartNew();
    Settle(2.0f);
    MatchGroupOf(TappableItem());
    ASSERT_EQ(steps.size(), 1u);
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    EXPECT_FALSE(OverlayShown()) << "the overlay shows only while the level runs";
    Levels().SetLevelState(EnumLevelState::Lobby);
    EXPECT_FALSE(OverlayShown());
    // The level starts again within the same session, so the match made before the failure still
    // counts: one before and one after make the two that end the tutorial.
    Levels().StartClassic();
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Tutorial().isTutorialActive);
    Settle(2.0f);
    WaitForHint();
    MatchGroupOf(TappableItem());
    EXPECT_FALSE(Tutorial().isTutorialActive) << "the count of matches is kept for the launch";
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(steps.back(), (std::pair<int, std::string>{2, "clicks"}));
}

TEST_F(TutorialTest, TheHintStandsStillWhileTheGameTimeIsHeld) {
    StartNew();
    Settle(2.0f);
    WaitForHint();
    const float alpha = HandAlpha();
    const glm::vec2 hand = HandScreenPoint();
    runtime.time.Hold("test");
    session->StepSeconds(5.0f);
    // Exact equality is meant, with no tolerance: while the time is held, neither the fade nor the
    // hand's position may change at all.
    EXPECT_EQ(HandAlpha(), alpha);
    EXPECT_EQ(HandScreenPoint(), hand);
    runtime.time.Release("test");
    // The lowest alpha is kept because the hand may have faded in again by the last frame. The 300
    // frames match the five held seconds, which shows that this span is long enough for a
    // fade-out.
    float lowest = alpha;
    for (int frame = 0; frame < 300; ++frame) {
        session->Step();
        lowest = std::min(lowest, HandAlpha());
    }
    EXPECT_LT(lowest, 0.5f) << "it fades out in game time";
}

// tutorial.json's checks name the field.
struct BadTutorialData {
    const char* field;
    nlohmann::json value;
    // The field the error must name; null marks the case where handMoveSpeed is changed as well
    // and is the one to be named.
    const char* named;
};

TEST(TutorialSettingsTest, BadValuesNameTheirField) {
    const nlohmann::json good = nlohmann::json::parse(R"({
        "delayBetweenTutorials": 0.6, "handFadeOutDelay": 0.25, "handFadeTime": 0.3, "isMoveHand": false,
        "handMoveDelay": 0.15, "handStayTime": 1.0, "handMoveSpeed": 900.0, "pointerFadeInDelay": 0.3,
        "pointerFadeOutDelay": 0.35, "pointerFadeTime": 0.3, "handPixelPerUnitMultiplier": [1.0, 1.3]})");
    lobby::TutorialSettings read;
    // The unchanged data must be accepted first, so that a refusal below can only come from the
    // values changed there.
    EXPECT_NO_THROW(engine::DataReader::ReadValue(good, "", read, "tutorial.json"));
    const BadTutorialData cases[] = {
        {"handFadeTime", -0.1, "handFadeTime"},
        {"pointerFadeOutDelay", -1.0, "pointerFadeOutDelay"},
        {"handStayTime", "long", "handStayTime"},
        {"handPixelPerUnitMultiplier", {1.0, 0.0}, "handPixelPerUnitMultiplier"},
        {"isMoveHand", true, nullptr},  // with handMoveSpeed 0 below
    };
    for (const BadTutorialData& c : cases) {
        // A fresh copy for each case keeps one bad value from hiding the next.
        nlohmann::json data = good;
        data[c.field] = c.value;
        std::string named = c.named ? c.named : "handMoveSpeed";
        if (!c.named) {
            data["handMoveSpeed"] = 0.0;
        }
        try {
            engine::DataReader::ReadValue(data, "", read, "tutorial.json");
            ADD_FAILURE() << c.field << " was taken";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "tutorial.json");
            EXPECT_EQ(e.Field(), named);
        }
    }
    // All eight delays and times are set to zero together, while isMoveHand stays false and the
    // speed stays 900, so it is the empty cycle that has to be refused.
    nlohmann::json instant = good;
    for (const char* field :
         {"delayBetweenTutorials", "handFadeOutDelay", "handFadeTime", "handMoveDelay", "handStayTime",
          "pointerFadeInDelay", "pointerFadeOutDelay", "pointerFadeTime"}) {
        instant[field] = 0.0;
    }
    EXPECT_THROW(engine::DataReader::ReadValue(instant, "", read, "tutorial.json"), engine::DataError)
        << "a cycle of no time";
}

}  // namespace
}  // namespace game::testing
