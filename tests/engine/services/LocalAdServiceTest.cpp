/*
 * Checks when, and in what order, LocalAdService answers calls to initialise, load, show and close
 * ads. SetUp subscribes to the service's events, and the handlers append text to one shared log. A
 * test sets the service up, makes a request, runs frames and then reads the log, so a callback in
 * the wrong frame or order shows up as different text. The rewarded endings run through one
 * table-driven test, while the other tests step through their frames by hand.
 */
#include "engine/core/Runtime.h"
#include "engine/services/LocalAdService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace engine {
namespace {

// The registry's own ad service, driven frame by frame through the runtime, with every callback written
// down as "frame:callback".
class LocalAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer form of dynamic_cast gives null when the registry holds another kind of
        // service. The fatal assertion then ends SetUp and GoogleTest skips the test body, so no
        // test goes on with a null pointer.
        ads = dynamic_cast<LocalAdService*>(&runtime.services.Ads());
        ASSERT_NE(ads, nullptr);
        Watch(ads->OnInitialized, "initialized");
        WatchId(ads->OnRewardedLoaded, "loaded");
        WatchError(ads->OnRewardedLoadFailed, "load failed");
        WatchError(ads->OnRewardedDisplayFailed, "display failed");
        WatchId(ads->OnRewardedDisplayed, "displayed");
        WatchId(ads->OnRewardedClicked, "clicked");
        WatchId(ads->OnRewardedHidden, "hidden");
        // Reward and revenue events carry a struct that the Watch helpers have no signature for,
        // so they are subscribed by hand. The revenue handler also keeps the AdInfo, because the
        // log holds only text.
        subscriptions.push_back(ads->OnRewardedReceivedReward.Subscribe(
            [this](const std::string&, const AdReward&) { Note("reward"); }));
        subscriptions.push_back(
            ads->OnRewardedRevenuePaid.Subscribe([this](const std::string&, const AdInfo& info) {
                revenue.push_back(info);
                Note("revenue");
            }));
        WatchId(ads->OnInterstitialDisplayed, "interstitial displayed");
        WatchId(ads->OnInterstitialHidden, "interstitial hidden");
        WatchId(ads->OnBannerLoaded, "banner loaded");
        WatchError(ads->OnBannerLoadFailed, "banner load failed");
    }

    void Frame() {
        // Counted before the runtime runs, so a callback delivered during the first frame is
        // stamped 1 and not 0.
        ++frame;
        runtime.BeginFrame(1.0f / 60.0f);
        runtime.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Note(const std::string& what) { log.push_back(std::to_string(frame) + ":" + what); }
    // The text is captured by value because the parameter is gone by the time the event fires.
    void Watch(Event<>& event, std::string what) {
        subscriptions.push_back(event.Subscribe([this, what] { Note(what); }));
    }
    void WatchId(Event<const std::string&>& event, std::string what) {
        subscriptions.push_back(event.Subscribe([this, what](const std::string&) { Note(what); }));
    }
    // The code is joined to the text with a space: code 3 for "load failed" in frame 1 would give
    // "1:load failed 3".
    void WatchError(Event<const std::string&, int>& event, std::string what) {
        subscriptions.push_back(event.Subscribe(
            [this, what](const std::string&, int code) { Note(what + " " + std::to_string(code)); }));
    }
    // Uses up one frame and drops its "initialized" entry. A test that goes on from here gets its
    // first callback in frame 2, unless it resets the counter.
    void Initialize() {
        ads->Initialize();
        Frame();
        log.clear();
    }

    Runtime runtime;
    LocalAdService* ads = nullptr;
    int frame = 0;
    std::vector<std::string> log;
    std::vector<AdInfo> revenue;
    // Declared last so that it is destroyed first: the handlers write to log and revenue through
    // this, and both must outlive the subscriptions.
    std::vector<Subscription> subscriptions;
};

TEST_F(LocalAdServiceTest, InitialisesInALaterFrameNeverInsideTheCall) {
    ads->Initialize();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ads->IsInitialized());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"1:initialized"}));
    EXPECT_TRUE(ads->IsInitialized());
    ads->Initialize();
    Frames(2);
    EXPECT_EQ(log.size(), 1u) << "a second Initialize does nothing";
}

// A load that comes too early is still answered through the failure event one frame later, with
// its own error code.
TEST_F(LocalAdServiceTest, LoadsBeforeInitialisingFail) {
    ads->LoadRewarded("r");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"1:load failed " +
                                             std::to_string(LocalAdService::NotInitializedError)}));
    EXPECT_FALSE(ads->IsRewardedReady("r"));
}

// One row of the table: the settings to apply and the whole log they must produce. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct RewardedCase {
    const char* name;
    bool fill;
    LocalAdService::Ending ending;
    std::vector<std::string> expected;
};

class LocalAdServiceRewardedTest : public LocalAdServiceTest,
                                   public ::testing::WithParamInterface<RewardedCase> {};

// Frame 1 loads, the show comes after it; each callback lands in the frame after the one that caused it.
TEST_P(LocalAdServiceRewardedTest, AShownAdEndsAsSet) {
    const RewardedCase& c = GetParam();
    Initialize();
    // Initialize has already used frame 1; starting again from 0 lets the expected entries count
    // from the load.
    frame = 0;
    ads->SetFill(c.fill);
    ads->SetEnding(c.ending);
    ads->LoadRewarded("r");
    Frame();
    EXPECT_EQ(ads->IsRewardedReady("r"), c.fill);
    ads->ShowRewarded("r", "shop");
    // The longest ending needs two frames, display in 2 and end in 3. The third one, frame 4,
    // would expose a stray late callback.
    Frames(3);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(ads->IsRewardedReady("r")) << "one load gives one show";
    EXPECT_FALSE(ads->AdOnScreen());
}

// Kept as text because the expected entries are built by joining strings, in the form WatchError
// writes.
const std::string NotReady = std::to_string(LocalAdService::NotReadyError);
const std::string NoFill = std::to_string(LocalAdService::NoFillError);
const std::string DisplayFailed = std::to_string(LocalAdService::DisplayFailedError);

// Watched and ClosedEarly differ only in the reward; both pay revenue on display. A failed display
// pays nothing and has no hidden entry. In the NoFill row the show is still requested after the
// failed load, so two errors follow: no fill in frame 1, then not ready in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Endings, LocalAdServiceRewardedTest,
    ::testing::Values(RewardedCase{"Watched",
                                   true,
                                   LocalAdService::Ending::Watched,
                                   {"1:loaded", "2:displayed", "2:revenue", "3:reward", "3:hidden"}},
                      RewardedCase{"ClosedEarly",
                                   true,
                                   LocalAdService::Ending::ClosedEarly,
                                   {"1:loaded", "2:displayed", "2:revenue", "3:hidden"}},
                      RewardedCase{"FailedToDisplay",
                                   true,
                                   LocalAdService::Ending::FailedToDisplay,
                                   {"1:loaded", "2:display failed " + DisplayFailed}},
                      RewardedCase{"NoFill",
                                   false,
                                   LocalAdService::Ending::Watched,
                                   {"1:load failed " + NoFill, "2:display failed " + NotReady}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LocalAdServiceTest, RevenueCarriesTheNetworkThePlacementAndTheSetAmount) {
    Initialize();
    ads->SetRevenue(0.25);
    ads->LoadRewarded("r");
    Frame();
    ads->ShowRewarded("r", "tourney");
    Frame();
    // Revenue is already reported in the frame that displays the ad, so one frame after the show
    // is enough.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].adUnitId, "r");
    EXPECT_EQ(revenue[0].networkName, LocalAdService::NetworkName);
    EXPECT_EQ(revenue[0].placement, "tourney");
    EXPECT_DOUBLE_EQ(revenue[0].revenue, 0.25);
}

TEST_F(LocalAdServiceTest, AnAdLeftOnScreenEndsWhenClosedAndBlocksAnotherShow) {
    Initialize();
    ads->SetEnding(LocalAdService::Ending::StaysOnScreen);
    ads->LoadRewarded("r");
    ads->LoadInterstitial("i");
    Frame();
    ads->ShowRewarded("r", "shop");
    // Loading took frame 2, so these are frames 3 to 5. The ad displays in 3, and with a normal
    // ending its reward would come in 4.
    Frames(3);
    EXPECT_TRUE(ads->AdOnScreen());
    // An ad left on screen earns its reward only as the test closes it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "4:reward"), 0);
    ads->ShowInterstitial("i", "level");
    Frame();
    EXPECT_TRUE(ads->IsInterstitialReady("i")) << "a refused show keeps the loaded ad";
    log.clear();
    // True asks for the reward as well. Even this close is answered only in the next frame, with
    // the reward ahead of the hidden event.
    ads->CloseShownAd(true);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"7:reward", "7:hidden"}));
    EXPECT_FALSE(ads->AdOnScreen());
    ads->SetEnding(LocalAdService::Ending::Watched);
    // Uses the interstitial loaded back in frame 2, without a new load: it displays in frame 8 and
    // hides in frame 9.
    ads->ShowInterstitial("i", "level");
    Frames(2);
    EXPECT_EQ(log.back(), "9:interstitial hidden");
}

TEST_F(LocalAdServiceTest, TheBannerLoadsWhenCreatedAndShowsOnlyWhenAsked) {
    Initialize();
    ads->CreateBanner("b", BannerPosition::BottomCenter);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"2:banner loaded"}));
    EXPECT_FALSE(ads->BannerVisible("b"));
    // Showing and hiding take effect at once, with no frame in between, unlike loading.
    ads->ShowBanner("b");
    EXPECT_TRUE(ads->BannerVisible("b"));
    ads->HideBanner("b");
    EXPECT_FALSE(ads->BannerVisible("b"));
    ads->SetFill(false);
    ads->CreateBanner("c", BannerPosition::TopCenter);
    Frame();
    EXPECT_EQ(log.back(), "3:banner load failed " + NoFill);
}

TEST_F(LocalAdServiceTest, AReplacedServiceNeverCallsBack) {
    ads->Initialize();
    // Replaced while the answer to Initialize is still waiting. The new service shares the same
    // main-thread queue but was never initialised itself, so it must still say so after two
    // frames.
    runtime.services.Replace(std::make_unique<LocalAdService>(runtime.services.MainThread()));
    subscriptions.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(runtime.services.Ads().IsInitialized());
}

}  // namespace
}  // namespace engine
