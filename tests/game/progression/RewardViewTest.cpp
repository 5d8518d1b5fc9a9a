#include "engine/services/LocalAdService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ProgressionTestFixture.h"
#include "game/services/VibrationsFeature.h"

#include <numeric>

namespace game::testing {
namespace {

using levels::EnumLevelState;

class RewardViewTest : public ProgressionTest {
protected:
    static constexpr const char* kRows = "Canvas/RewardView/RewardStuffView";
    // A returning player in the lobby with a full stars chest paying 100 coins, no lives, 2 hints.
    void StartWithFullChest(std::function<void(GameData&)> edit = {}) {
        StartInLobbyWith(R"({"chest":1,"progress":45})", [edit](GameData& d) {
            StarsChest(40, 100, 0, 2)(d);
            if (edit) {
                edit(d);
            }
        });
    }
    int Landed(EnumStuff stuff) {
        const auto shares = Shares(stuff);
        return std::accumulate(shares.begin(), shares.end(), 0);
    }
};

// The opening credits everything at once; the shown coins wait for the claim's flight, the hints do
// not fly; the rows show only what the chest gives.
TEST_F(RewardViewTest, TheOpeningPaysAtOnceAndTheClaimFliesTheCoinsToTheCounter) {
    StartWithFullChest();
    TapUi(kStarsChest);
    ASSERT_TRUE(RewardView().IsShown());
    EXPECT_FLOAT_EQ(RewardView().rewardView.closedChest->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(RewardView().rewardView.openedChest->Alpha(), 0.0f);
    EXPECT_FALSE(Shown(kRows));
    EXPECT_FALSE(Shown("Canvas/RewardView/ClaimBtnView"));
    std::vector<EnumChest> given;
    auto sub = Chests().OnGiveReward.Subscribe([&given](EnumChest chest) { given.push_back(chest); });
    int exploded = 0;
    auto boom = RewardView().OnChestExploded.Subscribe([&exploded] { ++exploded; });
    TapUi(kOpen);
    EXPECT_EQ(given, std::vector<EnumChest>{EnumChest::Stars});
    EXPECT_EQ(Coins().coins, 300);
    EXPECT_EQ(Coins().lastItem, wallet::EnumCoinsItem::StarChest);
    EXPECT_EQ(Coins().coinsVisible, 200);
    EXPECT_EQ(Hints().hintsCount, 5);
    EXPECT_EQ(Hints().visibleHintsCount, 5);
    EXPECT_EQ(Lives().livesCount, 3);
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), 5);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Stars), 5);
    session->Step();
    EXPECT_EQ(SavedRecord().coins, 300) << "the reward was not written with the chest's decrease";
    EXPECT_EQ(SavedChest(EnumChest::Stars), 5);
    session->StepSeconds(2.5f);
    EXPECT_EQ(exploded, 1);
    EXPECT_TRUE(Shown(kRows));
    EXPECT_TRUE(Shown(std::string(kRows) + "/Coins"));
    EXPECT_FALSE(Shown(std::string(kRows) + "/Lives"));
    EXPECT_TRUE(Shown(std::string(kRows) + "/Hints"));
    EXPECT_EQ(Text(std::string(kRows) + "/Coins/CountText"), "+100");
    EXPECT_EQ(Text(std::string(kRows) + "/Hints/CountText"), "+2");
    EXPECT_NEAR(RewardView().rewardView.openedChest->Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(RewardView().rewardView.closedChest->Alpha(), 0.0f, 1e-4f);
    TapUi(kClaim);
    EXPECT_FALSE(RewardView().IsShown());
    session->StepSeconds(0.3f);
    EXPECT_LT(Coins().coinsVisible, 300) << "the coins are to fly, not to jump";
    StepUntilLanded();
    EXPECT_EQ(Coins().coinsVisible, 300);
    EXPECT_EQ(Landed(EnumStuff::CoinsAtLobby), 100);
    EXPECT_TRUE(Shares(EnumStuff::Lives).empty());
    EXPECT_TRUE(Shares(EnumStuff::Hints).empty());
}

// With a shake of 1 s and a fade of 0.3 s the cross-fade and the burst start at 0.7 s and the claim
// button shows at 2.2 s; a shake as long as the fade bursts at once.
TEST_F(RewardViewTest, TheBurstEndsTheShakeAndTheClaimButtonFollowsAfterASecondAndAHalf) {
    struct Case {
        float shake;
        float fade;
        float burst;
    };
    for (const Case& c : {Case{1.0f, 0.3f, 0.7f}, Case{0.5f, 0.5f, 0.0f}, Case{2.0f, 0.0f, 2.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.shake << " / " << c.fade);
        StartWithFullChest([&c](GameData& d) {
            d.progression.rewardView.closedShakeScaleTime = c.shake;
            d.progression.rewardView.chestFadeTime = c.fade;
        });
        TapUi(kStarsChest);
        int exploded = 0;
        auto boom = RewardView().OnChestExploded.Subscribe([&exploded] { ++exploded; });
        TapUi(kOpen);  // one frame after the press
        const float pressed = 1.0f / 60.0f;
        session->StepSeconds(std::max(0.0f, c.burst - pressed - 0.05f));
        EXPECT_EQ(exploded, 0);
        session->StepSeconds(0.1f);
        EXPECT_EQ(exploded, 1);
        EXPECT_FALSE(Shown("Canvas/RewardView/OpenBtnView"));
        session->StepSeconds(1.5f - 0.1f);
        EXPECT_FALSE(Shown("Canvas/RewardView/ClaimBtnView"));
        session->StepSeconds(0.1f);
        EXPECT_TRUE(Shown("Canvas/RewardView/ClaimBtnView"));
    }
}

// A chest bursting open is the strongest moment of the reward view: one heavy impact, and none while
// vibration is off.
TEST_F(RewardViewTest, TheBurstPlaysAHeavyImpactWhileVibrationIsOn) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "vibration off" : "vibration on");
        StartWithFullChest();
        Hub<services::VibrationsFeature>().SetVibrationsDisabled(disabled);  // as the settings view leaves it
        auto& haptics = dynamic_cast<engine::LocalHapticsService&>(runtime.services.Haptics());
        haptics.Clear();
        TapUi(kStarsChest);
        TapUi(kOpen);
        EXPECT_EQ(haptics.Count(engine::HapticFeedback::HeavyImpact), 0) << "before the burst";
        session->StepSeconds(2.5f);
        EXPECT_EQ(haptics.Count(engine::HapticFeedback::HeavyImpact), disabled ? 0 : 1);
    }
}

// Open twice pays once; claim twice flies once; a claim before this showing's opening flies nothing;
// a Show while shown changes nothing.
TEST_F(RewardViewTest, EveryPressCountsOnceAndOnlyInItsTurn) {
    StartWithFullChest([](GameData& d) { StarsChest(20, 100, 1, 0)(d); });
    TapUi(kStarsChest);
    RewardView().ClaimReward();
    StepUntilLanded(1.0f);
    EXPECT_TRUE(RewardView().IsShown()) << "a claim before the opening closed the view";
    EXPECT_TRUE(landings.empty()) << "a claim before the opening flew coins never granted";
    TapUi(kOpen);
    RewardView().OpenChest();
    RewardView().Show();
    EXPECT_EQ(Coins().coins, 300);
    EXPECT_EQ(Lives().livesCount, 4);
    EXPECT_EQ(Chests().Progress(EnumChest::Stars), 25) << "45 less one chest of 20";
    for (int frames = 0; frames < 60 * 5 && !Reaches(kClaim); ++frames) {
        session->Step();
    }
    TapUi(kClaim);
    RewardView().ClaimReward();
    StepUntilLanded();
    EXPECT_EQ(Landed(EnumStuff::CoinsAtLobby), 100);
    EXPECT_EQ(Landed(EnumStuff::Lives), 1);
    EXPECT_EQ(Coins().coinsVisible, 300);
    EXPECT_EQ(Lives().livesVisible, 4);
    // The next showing (the chest still holds one more) starts closed again.
    TapUi(kStarsChest);
    EXPECT_TRUE(RewardView().IsShown());
    EXPECT_FLOAT_EQ(RewardView().rewardView.closedChest->Alpha(), 1.0f);
    RewardView().ClaimReward();
    EXPECT_TRUE(RewardView().IsShown()) << "the last showing's opening let this one claim";
}

// The view covers the whole screen: a press anywhere reaches nothing under it.
TEST_F(RewardViewTest, TheViewTakesEveryPress) {
    StartWithFullChest();
    TapUi(kStarsChest);
    EXPECT_FALSE(Reaches(kPlayButton));
    EXPECT_FALSE(Reaches("Canvas/Lobby/TopMenu/Lives/PlusBtn"));
    auto* play = session->Scene().FindObject(kPlayButton)->GetComponent<engine::RectTransform>();
    session->TapAt(play->ScreenRect().Center());
    session->Step();
    EXPECT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_TRUE(RewardView().IsShown());
}

TEST_F(RewardViewTest, TheDumpShowsTheViewsState) {
    StartWithFullChest();
    TapUi(kStarsChest);
    TapUi(kOpen);
    const auto hub = DumpedHubs().at("rewardView");
    EXPECT_EQ(hub.at("shown"), true);
    EXPECT_EQ(hub.at("opened"), true);
    EXPECT_EQ(hub.at("claimed"), false);
    EXPECT_EQ(hub.at("exploded"), false);
    EXPECT_EQ(hub.at("openedChest"), "Stars");
}

// The lives of the get-more-lives offer, bought with a watched ad, fly to the lives counter.
TEST_F(RewardViewTest, LivesBoughtWithAnAdFlyToTheCounter) {
    StartWithFullChest();
    const int before = Lives().livesCount;
    const int granted = Lives().settings.livesFroAd;
    TapUi("Canvas/Lobby/TopMenu/Lives/PlusBtn");
    ASSERT_TRUE(Lives().isGetMoreLivesViewActive);
    Network().SetEnding(engine::LocalAdService::Ending::Watched);
    for (int frames = 0; frames < 60 * 3 && !Reaches("Canvas/GetMoreLivesView/GetMoreBtnByAds"); ++frames) {
        session->Step();
    }
    TapUi("Canvas/GetMoreLivesView/GetMoreBtnByAds");
    for (int frames = 0; frames < 60 * 10 && Lives().livesCount == before; ++frames) {
        session->Step();
    }
    ASSERT_EQ(Lives().livesCount, before + granted);
    EXPECT_LT(Lives().livesVisible, before + granted) << "the hearts are to fly, not to jump";
    StepUntilLanded();
    EXPECT_EQ(Lives().livesVisible, before + granted);
    EXPECT_EQ(Landed(EnumStuff::Lives), granted);
}

}  // namespace
}  // namespace game::testing
