// The lobby between levels on the real scene, every touch through the pointer: the play button's
// label and what it starts, the lives it needs, and the strip of pages under the finger.
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/GameTestFixture.h"
#include "game/lobby/LobbyFeature.h"
#include "game/lobby/LobbySettings.h"
#include "game/wallet/LivesFeature.h"

#include <fmt/format.h>

namespace game::testing {
namespace {

using levels::EnumLevelState;
using lobby::EnumLobbyPage;

class LobbyTest : public GameTest {
protected:
    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
    wallet::LivesFeature& Lives() { return Hub<wallet::LivesFeature>(); }
    std::string PlayText() { return Lobby().lobbyRefs.startLevelText->text; }
    // Zero with the main menu in view and one page width with the shop in view, as the strip moves
    // to the right to show the page on its left.
    float StripX() { return Lobby().lobbyRefs.pagesContent->anchoredPosition.x; }
    float PageWidth() {
        // Measured on the live page, so the value follows a change of screen size.
        return Lobby().lobbyRefs.lobbyPages.front()->SizeAlong(engine::RectTransform::Axis::Horizontal);
    }
    engine::Transform& BoldIcon(EnumLobbyPage page) {
        for (const auto& button : Lobby().bottomMenuViewRefs.btns) {
            if (button.page == page) {
                return button.boldIcon->transform();
            }
        }
        // The function returns a reference and has nothing to return for a page without a button.
        // The exception makes the test fail instead.
        throw std::runtime_error("no button");
    }
    // Asks for tweens on the icon's own transform, so it reports any tween on that object, not
    // just a punch.
    bool Punching(EnumLobbyPage page) { return session->Scene().Tweens().IsTweening(&BoldIcon(page)); }
    // One finished level, and the lives given.
    void StartReturning(const std::string& extra = "", int lives = 5, bool unlimited = false) {
        // The extra text goes in just before the closing brace, so it must be empty or begin with
        // a comma. The last use of a life is stamped with the current time, so no waiting time has
        // built up that could add lives to the given number.
        StoreRecord(fmt::format(
            R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":1,"lives":{{"livesCount":{},"unlimited":{},"lastUseTicks":{}}}{}}})",
            lives, unlimited ? "true" : "false", runtime.clock.LocalNow().ticks, extra));
        StartInLobby();
    }
    glm::vec2 PlayButtonPoint() {
        return Lobby()
            .lobbyRefs.startLevelBtn->gameObject()
            .GetComponent<engine::RectTransform>()
            ->ScreenRect()
            .Center();
    }
    // A finger drawn across the screen over `frames` frames.
    void Swipe(glm::vec2 from, glm::vec2 to, int frames = 10) {
        // Presses at the start, moves in equal parts with one frame each, then releases. The last
        // move lands exactly on the end point, so the release adds no distance, and the default
        // swipe takes 12 frames.
        runtime.input.SetPointer(true, from);
        session->Step();
        for (int i = 1; i <= frames; ++i) {
            runtime.input.MovePointer(from +
                                      (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            session->Step();
        }
        runtime.input.SetPointer(false, to);
        session->Step();
    }
    // The snap runs in real time: frames pass at time scale 0 too.
    void LetTheSnapEnd() { session->StepFrames(40); }
};

TEST_F(LobbyTest, AReturningPlayerOpensInTheLobbyAndANewOneInTheFirstLevel) {
    // No record is stored yet, so the game sees a new player and goes straight into a level.
    StartInLobby();
    EXPECT_EQ(Levels().state, EnumLevelState::Running) << "a new player plays at once";
    EXPECT_FALSE(Lobby().lobbyRefs.view->IsShown());

    // Starts the game a second time in the same test, now with a record of one finished level.
    StartReturning();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_TRUE(Lobby().lobbyRefs.view->IsShown());
    EXPECT_TRUE(Lobby().bottomMenuViewRefs.view->IsShown());
    EXPECT_TRUE(Lobby().topMenuViewRefs.view->IsShown());
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::MainMenu);
    EXPECT_FLOAT_EQ(StripX(), 0.0f) << "the main menu in the middle";
    // No board is built while the player is in the lobby. The items come when play is pressed.
    EXPECT_TRUE(Items().items.empty());
    PressPlay();
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Lobby().lobbyRefs.view->IsShown());
    EXPECT_FALSE(Lobby().topMenuViewRefs.view->IsShown()) << "the coins and lives show only in the lobby";
    EXPECT_FALSE(Lobby().bottomMenuViewRefs.view->IsShown());
}

struct SavedLevelCase {
    const char* name;
    const char* saved;  // the record's saved level
    const char* label;
    bool continued;
    const char* logged;  // a warning the drop writes, or empty
};

class PlayLabelTest : public LobbyTest, public ::testing::WithParamInterface<SavedLevelCase> {};

// Model 0 with three copies is a board this game can build; the second cycled level is 18 items.
TEST_P(PlayLabelTest, ContinueOnlyForASavedLevelThatCanBeRebuilt) {
    const SavedLevelCase& c = GetParam();
    // Must exist before the game starts, because the warning about a dropped level may be written
    // while the record loads.
    engine::LogCapture log;
    StartReturning(c.saved);
    EXPECT_EQ(PlayText(), c.label);
    // An empty text means that the row expects no particular warning, and nothing about the log is
    // checked.
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
    }
    PressPlay();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    // The label and the start must agree: a level shown as Continue is resumed, and one shown as
    // Next Level begins anew even though the record still held a saved board.
    EXPECT_EQ(Levels().isLevelContinued, c.continued);
    EXPECT_FALSE(Items().items.empty()) << "a level that can end";
}

// One group of three copies of model 0 can be rebuilt and gives Continue. The other saved boards
// are dropped for model -1, for 0 copies or for 300 copies, and their last field is a part of the
// warning that names the reason.
INSTANTIATE_TEST_SUITE_P(
    Lobby, PlayLabelTest,
    ::testing::Values(
        SavedLevelCase{"NoSavedLevel", "", "Next Level", false, ""},
        SavedLevelCase{"ARebuildableLevel",
                       R"(,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":0}])", "Continue", true,
                       ""},
        SavedLevelCase{
            "ATutorialBoardOfModelMinusOne",
            R"(,"itemPairsToGenerate":[{"copies":3,"groupId":0,"modelId":-1},{"copies":3,"groupId":1,"modelId":-1}])",
            "Next Level", false, "names model -1"},
        SavedLevelCase{"NoCopiesLeft", R"(,"itemPairsToGenerate":[{"copies":0,"groupId":0,"modelId":0}])",
                       "Next Level", false, "with 0 copies"},
        SavedLevelCase{"MoreItemsThanAnyLevel",
                       R"(,"itemPairsToGenerate":[{"copies":300,"groupId":0,"modelId":0}])", "Next Level",
                       false, "more than any level"}),
    [](const auto& param) { return std::string(param.param.name); });

struct LivesCase {
    const char* name;
    int lives;
    bool unlimited;
    bool starts;
};

class PlayLivesTest : public LobbyTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(PlayLivesTest, ThePlayButtonStartsALevelOnlyWithALifeInHand) {
    const LivesCase& c = GetParam();
    StartReturning("", c.lives, c.unlimited);
    PressPlay();
    // The state, the board and the offer have to agree: either a level runs with items on it, or
    // the lobby stays, the board is empty and the offer is open.
    EXPECT_EQ(Levels().state, c.starts ? EnumLevelState::Running : EnumLevelState::Lobby);
    EXPECT_EQ(Items().items.empty(), !c.starts);
    EXPECT_EQ(Lives().isGetMoreLivesViewActive, !c.starts) << "the get-more-lives offer answers the tap";
    // With one life the count is still 1 after the start.
    EXPECT_EQ(Lives().livesCount, c.lives) << "a start pays no life";
}

// The last row has a count of 0 and still starts, so unlimited lives must be checked apart from
// the number.
INSTANTIATE_TEST_SUITE_P(Lobby, PlayLivesTest,
                         ::testing::Values(LivesCase{"NoLife", 0, false, false},
                                           LivesCase{"OneLife", 1, false, true},
                                           LivesCase{"UnlimitedWithNone", 0, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SwipeCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    // Moves the whole drag so that it begins at the centre of the play button. Its length and
    // direction stay the same.
    bool fromPlayButton;
    bool timeHeld;
    EnumLobbyPage page;
    int stripPages;  // the strip's x, in page widths
};

class SwipeTest : public LobbyTest, public ::testing::WithParamInterface<SwipeCase> {};

// The screen is 1080 pixels wide; the threshold is 0.15 of it (162 pixels).
TEST_P(SwipeTest, ASwipeTurnsOnePageAndAnyOtherDragSnapsBack) {
    const SwipeCase& c = GetParam();
    StartReturning();
    // Lets any snap left from the start finish, since the strip ignores swipes while it snaps.
    LetTheSnapEnd();
    // Holding time sets the time scale to 0. The page turn must still work, so neither the drag
    // nor the snap may depend on game time.
    if (c.timeHeld) {
        runtime.time.Hold("test");
    }
    // Both ends get the same offset. For FromThePlayButton the press lands on the button and the
    // drag is still 500 pixels long.
    const glm::vec2 offset = c.fromPlayButton ? PlayButtonPoint() - c.from : glm::vec2(0.0f);
    Swipe(c.from + offset, c.to + offset);
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby) << "a drag is no click";
    EXPECT_EQ(Lobby().currentPage, c.page);
    // Holds in each row, also where the page did not change: a drag that snaps back selects the
    // main menu again.
    EXPECT_EQ(Lobby().prevPage, EnumLobbyPage::MainMenu);
    // Read right after the release, while the snap is still running. Later the strip would be
    // enabled again and the check would fail.
    EXPECT_FALSE(Lobby().lobbyRefs.pagesScrollRect->enabled()) << "disabled while it snaps";
    EXPECT_TRUE(Punching(c.page)) << "the selected icon punches, also when re-selected";
    LetTheSnapEnd();
    EXPECT_NEAR(StripX(), static_cast<float>(c.stripPages) * PageWidth(), 0.5f);
    EXPECT_TRUE(Lobby().lobbyRefs.pagesScrollRect->enabled());
    // The speed of the finger must not carry on once the strip is enabled again, so the position
    // is checked a second time half a second later.
    session->StepFrames(30);
    EXPECT_NEAR(StripX(), static_cast<float>(c.stripPages) * PageWidth(), 0.5f) << "no glide after the snap";
    runtime.time.Release("test");
}

// BelowTheThreshold moves 100 pixels, less than 162, and snaps back. ToTheShop moves 700 to the
// right and turns the page. PastTheLastPage moves as far to the left, where no page follows the
// main menu, so the strip returns to 0.
INSTANTIATE_TEST_SUITE_P(
    Lobby, SwipeTest,
    ::testing::Values(
        SwipeCase{"BelowTheThreshold", {600, 1000}, {700, 1000}, false, false, EnumLobbyPage::MainMenu, 0},
        SwipeCase{"ToTheShop", {200, 1000}, {900, 1000}, false, false, EnumLobbyPage::Shop, 1},
        SwipeCase{"PastTheLastPage", {900, 1000}, {200, 1000}, false, false, EnumLobbyPage::MainMenu, 0},
        SwipeCase{"FromThePlayButton", {300, 1000}, {800, 1000}, true, false, EnumLobbyPage::Shop, 1},
        SwipeCase{"AtTimeScaleZero", {200, 1000}, {900, 1000}, false, true, EnumLobbyPage::Shop, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// A plain test on the fixture with parameters. It has no row, so it must not call GetParam.
TEST_F(SwipeTest, ASwipeDuringASnapIsIgnoredAndTheShopSwipesBack) {
    StartReturning();
    LetTheSnapEnd();
    Swipe({200, 1000}, {900, 1000});
    ASSERT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    // At once, before the snap ends.
    Swipe({900, 1000}, {200, 1000}, 2);
    // The swipe covers 700 pixels, far over the threshold, and would have gone back to the main
    // menu if the strip had listened.
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    LetTheSnapEnd();
    // The ignored swipe must not stop the running snap either, which still has to reach the shop.
    EXPECT_NEAR(StripX(), PageWidth(), 0.5f);
    // The shop's list passes a sideways drag up to the strip.
    Swipe({900, 1000}, {200, 1000});
    // The same path as the ignored swipe now turns the page, so the snap alone was what blocked
    // it.
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::MainMenu);
    LetTheSnapEnd();
    EXPECT_NEAR(StripX(), 0.0f, 0.5f);
}

TEST_F(LobbyTest, TheBottomMenuShowsTheSelectedPageBold) {
    StartReturning();
    // The main menu is drawn as selected at the start without a tween. The icon punches when a
    // page is selected later, even if it is the current one.
    EXPECT_FALSE(Punching(EnumLobbyPage::MainMenu)) << "the first drawing does not punch";
    TapUi("Canvas/Lobby/BottomMenu/ShopBtn");
    LetTheSnapEnd();
    EXPECT_EQ(Lobby().currentPage, EnumLobbyPage::Shop);
    EXPECT_NEAR(StripX(), PageWidth(), 0.5f);
    // Goes through all the buttons, so it also catches an earlier page that stays bold beside the
    // new one.
    for (const auto& button : Lobby().bottomMenuViewRefs.btns) {
        const bool selected = button.page == EnumLobbyPage::Shop;
        EXPECT_EQ(button.boldIcon->ActiveSelf(), selected);
        EXPECT_EQ(button.text->ActiveSelf(), selected);
        EXPECT_EQ(button.normalIcon->ActiveSelf(), !selected);
        EXPECT_FALSE(button.exclamationMark->ActiveSelf());
    }
    EXPECT_FALSE(
        engine::UiInputSystem::PressReaches(session->Scene(), Lobby().lobbyRefs.startLevelBtn->gameObject()))
        << "the play button lies beyond the screen's edge on the shop page";
    // The first check asks whether a press would reach the button, and this one tries the click by
    // its path. Both must refuse, and the lobby state below confirms that no level was started.
    EXPECT_FALSE(engine::UiInputSystem::ClickPath(session->Scene(), kPlayButton));
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
}

TEST_F(LobbyTest, TheStripIsLaidOutAgainWhenTheScreenChanges) {
    StartReturning();
    TapUi("Canvas/Lobby/BottomMenu/ShopBtn");
    LetTheSnapEnd();
    // Changed while the shop is shown, because the strip's offset there is one page width. On the
    // main menu it is 0 for any width and would hide a missing new layout.
    runtime.screen.width = 1440;  // 3:4
    session->StepFrames(2);
    EXPECT_NEAR(StripX(), PageWidth(), 0.5f);
    // Without this the check above would also pass if neither the page nor the strip had reacted
    // to the wider screen.
    EXPECT_GT(PageWidth(), 1080.0f);
}

struct LobbyDataCase {
    const char* name;
    const char* json;
    const char* field;
};

class LobbyDataTest : public ::testing::TestWithParam<LobbyDataCase> {};

TEST_P(LobbyDataTest, ABadValueStopsTheStartNamingTheField) {
    const LobbyDataCase& c = GetParam();
    // A complete set of values from which each row changes one, so the error can come from that
    // field alone.
    auto json = nlohmann::json::parse(R"({"bottomMenuIconPunchPower":0.2,"bottomMenuIconPunchTime":0.3,
        "lobbyPagesSwitchEase":"OutCubic","lobbyPagesSwitchSpeed":4000,"lobbyPagesSwitchTimeRange":[0.1,0.4],
        "lobbyPagesSwitchTreshhold":0.15,"pagesOrder":["Shop","MainMenu"]})");
    // A merge patch replaces the named field and keeps the others. An array is replaced as a
    // whole, so a row has to give the full page list or the full time range.
    json.merge_patch(nlohmann::json::parse(c.json));
    lobby::LobbySettings settings;
    try {
        engine::DataReader::ReadValue(json, "", settings, "lobby.json");
        // Reached when the bad value was accepted. FAIL returns from the test without throwing, so
        // the handler below does not catch it.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "lobby.json");
        EXPECT_EQ(e.Field(), c.field) << e.what();
    }
}

// A fault in one entry is named with its index: in MainMenu, Shop, MainMenu the repeated page is
// pagesOrder[2]. An empty list or one without the main menu has no single bad entry, so the field
// itself is named, as it is for a range of 0.5 to 0.4.
INSTANTIATE_TEST_SUITE_P(
    Lobby, LobbyDataTest,
    ::testing::Values(
        LobbyDataCase{"NoPages", R"({"pagesOrder":[]})", "pagesOrder"},
        LobbyDataCase{"None", R"({"pagesOrder":["None","MainMenu"]})", "pagesOrder[0]"},
        LobbyDataCase{"Twice", R"({"pagesOrder":["MainMenu","Shop","MainMenu"]})", "pagesOrder[2]"},
        LobbyDataCase{"NoMainMenu", R"({"pagesOrder":["Shop"]})", "pagesOrder"},
        LobbyDataCase{"UnknownPage", R"({"pagesOrder":["Garden"]})", "pagesOrder[0]"},
        LobbyDataCase{"ZeroSpeed", R"({"lobbyPagesSwitchSpeed":0})", "lobbyPagesSwitchSpeed"},
        LobbyDataCase{"NegativeMin", R"({"lobbyPagesSwitchTimeRange":[-0.1,0.4]})",
                      "lobbyPagesSwitchTimeRange"},
        LobbyDataCase{"MinOverMax", R"({"lobbyPagesSwitchTimeRange":[0.5,0.4]})",
                      "lobbyPagesSwitchTimeRange"},
        LobbyDataCase{"ZeroThreshold", R"({"lobbyPagesSwitchTreshhold":0})", "lobbyPagesSwitchTreshhold"},
        LobbyDataCase{"ThresholdOverOne", R"({"lobbyPagesSwitchTreshhold":1.5})",
                      "lobbyPagesSwitchTreshhold"},
        LobbyDataCase{"UnknownEase", R"({"lobbyPagesSwitchEase":"Wobbly"})", "lobbyPagesSwitchEase"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LobbyTest, APageWithoutItsPageInTheUiStopsTheStartNamingTheEntry) {
    try {
        // The order is changed in the loaded data, after the file was read, so the fault has to be
        // found while the scene is being built.
        Build(1, [](GameData& d) {
            d.lobby.pagesOrder = {EnumLobbyPage::MainMenu, EnumLobbyPage::Leaderboard};
        });
        FAIL() << "built";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "lobby.json");
        // The main menu at index 0 has its page in the UI. The leaderboard at index 1 has none, so
        // the error must point at that entry.
        EXPECT_EQ(e.Field(), "pagesOrder[1]") << e.what();
    }
}

}  // namespace
}  // namespace game::testing
