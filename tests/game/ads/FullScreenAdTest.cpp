/*
 * Drives interstitials and the banner on the real game scene, and checks how the ads hub starts
 * its service, keeps its counters and dumps its state. A test sets how the local network behaves,
 * then asks the hub for an ad, changes the level state or raises a store event, and steps frames
 * where the network's callbacks need them. Results are read from the recorded events, the time
 * scale, the counters and the network itself. Fill has to be switched off before StartGame,
 * because the first loads land while it settles.
 */
#include "engine/core/JsonFieldWriter.h"
#include "game/ads/AdsStoredFields.h"
#include "game/ads/AdsTestFixture.h"
#include "game/ads/BannerAdsLogic.h"
#include "game/frame/StoredDataJson.h"
#include "game/purchases/PurchasesFeature.h"

namespace game::testing {
namespace {

using Ending = engine::LocalAdService::Ending;

// The second field is the cooldown in seconds; at zero, an earlier ad holds no request back and a
// test can ask without waiting.
ads::AdTriggerSettings OpenRule(std::vector<ads::EnumAdPlacementType> placements) {
    return ads::AdTriggerSettings{std::move(placements), 0.0f, true, 0};
}

void OpenInterstitials(GameData& d) {
    d.ads.interstitialTriggers = {OpenRule({ads::EnumAdPlacementType::LevelComplete})};
}

}  // namespace

// The interstitial stops the game from its display to its end, and only then.
class InterstitialAdTest : public AdsTest {};

TEST_F(InterstitialAdTest, TheGameStandsStillFromTheDisplayToTheClose) {
    StartGame(OpenInterstitials);
    Network().SetEnding(Ending::StaysOnScreen);
    Ads().TryShowAd(Type::Interstitial, Placement::LevelComplete);
    // Asked for, not yet on screen: the game still runs, the countdown holds.
    EXPECT_FLOAT_EQ(runtime.time.Scale(), 1.0f);
    EXPECT_TRUE(Ads()._paused);
    // The display is reported through a callback, so frames must run before the time scale can
    // drop to 0.
    session->StepFrames(2);
    EXPECT_FLOAT_EQ(runtime.time.Scale(), 0.0f);
    const double gameTime = runtime.time.GameTime();
    // Real time moves on by a second here, so an unchanged game time shows that the game is held
    // and not merely that nothing ran.
    session->StepSeconds(1.0f);
    EXPECT_DOUBLE_EQ(runtime.time.GameTime(), gameTime);

    // False sends no reward with the close. An interstitial needs none: its close alone counts as
    // watched, so adWatchedTimes rises to 1 while rewardedWatchedTimes stays 0.
    Network().CloseShownAd(false);
    session->StepFrames(2);
    EXPECT_FLOAT_EQ(runtime.time.Scale(), 1.0f);
    EXPECT_FALSE(Ads()._paused);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "displayed", "watched"}));
    EXPECT_EQ(Ads().adWatchedTimes, 1);
    EXPECT_EQ(Ads().rewardedWatchedTimes, 0);
}

// The request has already set _paused and no close event follows a failed display, so the failure
// itself has to release the countdown.
TEST_F(InterstitialAdTest, AFailedDisplayLeavesTheGameRunningAndFreesTheCountdown) {
    StartGame(OpenInterstitials);
    Network().SetEnding(Ending::FailedToDisplay);
    Ads().TryShowAd(Type::Interstitial, Placement::LevelComplete);
    session->StepFrames(3);
    EXPECT_FLOAT_EQ(runtime.time.Scale(), 1.0f);
    EXPECT_FALSE(Ads()._paused);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show", "display failed"}));
    EXPECT_EQ(Ads().adWatchedTimes, 0);
    // The next one is loading at once.
    EXPECT_TRUE(Ads().AdLoaded(Type::Interstitial));
}

TEST_F(InterstitialAdTest, ATourneyBackInTheLobbyAsksForTheTourneyInterstitialAndAClassicLevelDoesNot) {
    StartGame(
        [](GameData& d) { d.ads.interstitialTriggers = {OpenRule({ads::EnumAdPlacementType::Tourney})}; });
    Network().SetEnding(Ending::StaysOnScreen);
    Levels().SetLevelState(levels::EnumLevelState::LevelComplete);
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_TRUE(TakeEvents().empty());

    // The flag has to be up before the level ends; with it, even a failed level's return to the
    // lobby asks for the ad.
    Levels().currentLevelVsOpponent = true;
    Levels().SetLevelState(levels::EnumLevelState::LevelFailed);
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    // No frame has run since the request, so the list stops at "show" without a "displayed".
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"triggered", "show"}));
    EXPECT_EQ(Ads().lastAdPlacement, Placement::Tourney);
}

// The banner shows only while a level runs, once the store has initialised and no-ads is not bought.
class BannerAdTest : public AdsTest {
protected:
    bool BannerVisible() { return Network().BannerVisible(Ads().BannerUnitId()); }
    purchases::PurchasesFeature& Purchases() { return Hub<purchases::PurchasesFeature>(); }
};

TEST_F(BannerAdTest, HiddenUntilTheStoreHasInitialisedThenShownWhileALevelRuns) {
    engine::LogCapture log;
    StartGame();
    ASSERT_TRUE(Hub<ads::BannerAdsLogic>().Loaded());
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
    EXPECT_FALSE(BannerVisible());
    Levels().SetLevelState(levels::EnumLevelState::Running);
    EXPECT_FALSE(BannerVisible());

    // The flag goes up before the event because the handlers decide while Raise runs: the banner
    // is expected on the next line, with no frame between.
    Purchases().purchasesInitialized = true;
    Purchases().OnProductsUpdated.Raise();
    EXPECT_TRUE(BannerVisible());
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_FALSE(BannerVisible());
    Levels().SetLevelState(levels::EnumLevelState::Running);
    EXPECT_TRUE(BannerVisible());

    // The purchase arrives while the level is still Running, so the products event alone has to
    // take a visible banner down.
    ProductLocalData noAds;
    noAds.type = purchases::PurchasesFeature::kNoAdsProductType;
    noAds.bought = true;
    Purchases().products->push_back(noAds);
    Purchases().OnProductsUpdated.Raise();
    EXPECT_FALSE(BannerVisible());

    // Each text must occur somewhere in the log; their order is not checked.
    for (const char* text :
         {"Banner init", "Creating banner", "Banner loaded", "Showing banner", "Hiding banner"}) {
        EXPECT_TRUE(log.Contains(text)) << text;
    }
}

// With the store initialised and no-ads not bought, the failed load is what keeps the banner
// hidden.
TEST_F(BannerAdTest, ALoadFailureIsLoggedAndLeavesItHidden) {
    engine::LogCapture log;
    Network().SetFill(false);
    StartGame();
    Purchases().purchasesInitialized = true;
    Purchases().OnProductsUpdated.Raise();
    EXPECT_FALSE(BannerVisible());
    EXPECT_TRUE(log.Contains("Banner load failed: " + Ads().BannerUnitId() + " ---//--- 204"));
}

TEST_F(BannerAdTest, TheBottomStripCoversNoButtonAndNoTrayPlace) {
    StartGame();
    // A phone banner is 50 dp high on a 360 dp wide screen: 150 of the 1920 reference pixels.
    const float stripTop = static_cast<float>(runtime.screen.height) * (1.0f - 150.0f / 1920.0f);
    const auto* button = OpenPlaceBtn().gameObject().GetComponent<engine::RectTransform>();
    // Screen y grows downwards, so a button clears the strip when its lower edge, max.y, is less
    // than the strip's top. On a screen 1920 pixels high that top is 1920 * (1 - 150/1920) = 1770.
    EXPECT_LT(button->ScreenRect().max.y, stripTop);
    // A place is tested by the one point its object projects to, not by its whole outline.
    for (auto* place : Levels().places) {
        auto point = session->Query().ScreenPointOf(place->gameObject());
        ASSERT_TRUE(point.has_value());
        EXPECT_LT(point->y, stripTop) << "place " << place->placeId;
    }
}

TEST_F(AdsTest, AdsStartTheServiceWithTheKeyWithoutLoggingIt) {
    // The capture opens before StartGame so that the lines logged while the service initialises
    // are searched for the key too.
    engine::LogCapture log;
    StartGame([](GameData& d) {
        d.ads.sdkKey = "secret-key-1234";
        d.ads.showDebugger = true;
    });
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_EQ(Network().SdkKey(), "secret-key-1234");
    EXPECT_EQ(Network().DebuggerShownCount(), 1);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret-key-1234"), std::string::npos) << line.text;
    }
}

TEST_F(AdsTest, TheCountersComeFromTheRecordNegativeOnesAsZeroAndGoBackIntoIt) {
    // The record must be stored before StartGame, which reads the counters from it. The click, the
    // reward and the watched ad then add one each: -3 is taken as 0 and becomes 1, 4 becomes 5, 9
    // becomes 10.
    StoreRecord(R"({"dataVersion":1.0,"adClickedTimes":-3,"rewardedWatchedTimes":4,"adWatchedTimes":9})");
    engine::LogCapture log;
    StartGame();
    EXPECT_EQ(Ads().adClickedTimes, 0);
    EXPECT_EQ(Ads().rewardedWatchedTimes, 4);
    EXPECT_EQ(Ads().adWatchedTimes, 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "adClickedTimes"));

    Network().SetClickOnShow(true);
    TapOpenPlace();
    session->StepFrames(3);
    // Pausing the application is what writes the record, so the counters are parsed from the store
    // only after this.
    runtime.OnApplicationPause.Raise(true);
    std::string error;
    auto saved = StoredDataJson::Parse(store.GetString("LocalData").value_or(""), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->adClickedTimes, 1);
    EXPECT_EQ(saved->rewardedWatchedTimes, 5);
    EXPECT_EQ(saved->adWatchedTimes, 10);
}

TEST_F(AdsTest, TheDumpShowsTheAdaptersLoadingAndTheRewardFlag) {
    Network().SetFill(false);
    StartGame();
    engine::JsonFieldWriter writer;
    Ads().Describe(writer);
    const auto dumped = writer.Take();
    const auto& ads = dumped["hubs"]["ads"];
    EXPECT_EQ(ads["AdLoaded"]["Rewarded"], false);
    // Each adapter has failed once by now: StartGame settles for one second, which ends before the
    // first retry is due.
    EXPECT_EQ(ads["rewardedAdapter"]["retryCount"], 1);
    EXPECT_TRUE(ads["rewardedAdapter"]["retryDueRealTime"].is_number());
    EXPECT_EQ(ads["rewardedAdapter"]["_giveReward"], false);
    EXPECT_EQ(ads["interstitialAdapter"]["retryCount"], 1);
    EXPECT_EQ(ads["_paused"], false);
    EXPECT_FALSE(ads["settings"].contains("sdkKey"));
}

}  // namespace game::testing
