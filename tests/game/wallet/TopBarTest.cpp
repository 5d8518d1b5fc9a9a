// The top bar: coins with a plus button and lives with their time, legible on a small phone and clear
// of the box's heap and the tray on every screen shape; the coins' plus turns the lobby to its shop
// page, and the button of the settings, still missing, stays out of a finger's reach.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "game/lobby/LobbyFeature.h"
#include "game/wallet/WalletTestFixture.h"

#include <glm/vec3.hpp>

namespace game::testing {

// Starts the real game scene at four portrait sizes and compares the bar's screen rectangles with
// the projected points of items, tray places and the box's rim. A second fixture starts a
// returning player in the lobby and presses the bar's buttons there. Both build on WalletTest,
// which gives them the coin and life hubs and the stored record. What shapes a run, the screen
// size or that record, is set before the session starts.
class TopBarTest : public WalletTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // A wrong path is recorded as a failure but the test goes on with an empty rectangle; an
    // ASSERT cannot be used here, as it needs a function returning void.
    engine::Rect ScreenRectOf(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }
};

TEST_P(TopBarTest, IsLegibleAndClearOfTheBoxAndTray) {
    const glm::ivec2 screen = GetParam();
    runtime.screen.width = screen.x;
    runtime.screen.height = screen.y;
    Start();
    Settle();
    const auto bar = ScreenRectOf("Canvas/Lobby/TopMenu");
    const auto coins = ScreenRectOf("Canvas/Lobby/TopMenu/Coins");
    const auto lives = ScreenRectOf("Canvas/Lobby/TopMenu/Lives");
    // Screen y grows downwards, so min.y >= 0 keeps a panel from being cut off at the top edge.
    for (const auto& panel : {coins, lives}) {
        EXPECT_GE(panel.min.x, 0.0f);
        EXPECT_GE(panel.min.y, 0.0f);
        EXPECT_LE(panel.max.x, static_cast<float>(screen.x));
    }
    EXPECT_LT(coins.max.x, lives.min.x) << "the two counters stand apart";

    // Font sizes are in canvas units and the scale factor turns them into screen pixels: at a
    // scale of 0.5 a size of 44 gives exactly 22 and just passes.
    const float scale = Coins()
                            .coinsViewRefs.coinsCountText->gameObject()
                            .GetComponent<engine::RectTransform>()
                            ->GetCanvas()
                            ->ScaleFactor();
    for (const engine::Label* label :
         {Coins().coinsViewRefs.coinsCountText, Lives().livesViewRefs.livesLeftText,
          Lives().livesViewRefs.timeLeftText}) {
        EXPECT_GE(label->fontSize * scale, 22.0f)
            << label->gameObject().Path() << " at " << screen.x << "x" << screen.y;
    }

    // With no items the loop below would pass without checking anything.
    ASSERT_FALSE(Items().items.empty());
    for (const auto* item : Items().items) {
        // An item without a screen point is skipped here, while each tray place further down must
        // have one.
        if (const auto point = session->ScreenPointOf(*item)) {
            EXPECT_FALSE(bar.Contains(*point)) << "Item" << item->itemId << " shows under the bar";
        }
    }
    for (const auto* place : Levels().places) {
        const auto point = session->Query().ScreenPointOf(place->gameObject());
        ASSERT_TRUE(point);
        EXPECT_GT(point->y, bar.max.y);
    }
    // The far rim of the box's floor, where the heap meets the back wall.
    for (float x : {-2.7f, 2.7f}) {
        // Both ends of the rim are checked, as x runs from -2.7 to 2.7 at the same depth.
        const auto rim = session->Query().ScreenPointOf(glm::vec3(x, 0.0f, -4.0f));
        ASSERT_TRUE(rim);
        EXPECT_GT(rim->y, bar.max.y) << screen.x << "x" << screen.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TopBarTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920),
                                           glm::ivec2(1440, 1920), glm::ivec2(1080, 2340)),
                         [](const auto& test) {
                             // Names each run by its size, such as 540x960, so a failure tells
                             // which screen broke.
                             return std::to_string(test.param.x) + "x" + std::to_string(test.param.y);
                         });

// The counters show in the lobby only: a returning player opens there.
class TopBarButtonsTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        // 100 coins, 5 lives that are not unlimited, last used now so no time has passed to earn
        // more, and one level completed.
        StoreReturningPlayer(100, 5, NowTicks(), false, 1);
        StartInLobby();
        // A fatal failure in SetUp keeps the test body from running in the wrong state.
        ASSERT_EQ(Levels().state, levels::EnumLevelState::Lobby);
    }
    lobby::LobbyFeature& Lobby() { return Hub<lobby::LobbyFeature>(); }
};

TEST_F(TopBarButtonsTest, TheCoinCountersPlusTurnsTheLobbyToTheShopPage) {
    engine::Button* plus = Coins().coinsViewRefs.btn;
    EXPECT_TRUE(plus->interactable);
    EXPECT_NE(plus->CurrentTint(), plus->disabledColor) << "it looks as it acts";
    ASSERT_EQ(Lobby().currentPage, lobby::EnumLobbyPage::MainMenu);
    TapUi("Canvas/Lobby/TopMenu/Coins/PlusBtn");
    EXPECT_EQ(Lobby().currentPage, lobby::EnumLobbyPage::Shop);
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Lobby);
    // 100 is the amount stored in SetUp.
    EXPECT_EQ(Coins().coins, 100) << "the page sells; the tap buys nothing";
    EXPECT_FALSE(Lives().isGetMoreLivesViewActive);
}

TEST_F(TopBarButtonsTest, TheButtonOfTheMissingSettingsIsOutOfReach) {
    const engine::Button* settings = Lobby().topMenuViewRefs.openSettingsBtn;
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->gameObject().ActiveInHierarchy());
    // Reach is tried by object and then by path, and the page must stay as it was after both.
    EXPECT_FALSE(engine::UiInputSystem::PressReaches(session->Scene(), settings->gameObject()));
    EXPECT_FALSE(engine::UiInputSystem::ClickPath(session->Scene(), "Canvas/Lobby/TopMenu/OpenSettingsBtn"));
    EXPECT_EQ(Lobby().currentPage, lobby::EnumLobbyPage::MainMenu);
}

}  // namespace game::testing
