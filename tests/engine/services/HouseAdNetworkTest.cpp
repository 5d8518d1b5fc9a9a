/*
 * Drives the local ad network through the life of an ad, from load to close, and checks what the
 * game would hear and when. Listeners in the fixture write the callbacks into one record, with the
 * frame and whether a call of the test was still running, and tests compare that record with the
 * expected story. Frames are stepped by hand, so waits are frame counts. The helpers initialise,
 * load and show in that order, with a frame after each of the first two for the answer. The last
 * tests spoil the ad file one field at a time.
 */
#include "engine/core/DataReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneStack.h"
#include "engine/services/HouseAds.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponentRegistry.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;
using Player = HouseAdFaults::Player;

// The shipped house ads with short countdowns: interstitial "i" 2 s, rewarded "r" 3 s, banner "b".
Json TestDocument() {
    // Only the units are replaced; the frame, the creatives and the other sections stay as
    // shipped. Tests index the units in this order, so units[0] is "i" and units[1] is "r".
    Json document = DataReader::ParseFile(std::string(TT_DATA_DIR) + "/house_ads.json");
    document["units"] = Json::array({
        {{"id", "i"}, {"format", "interstitial"}, {"countdownSeconds", 2}, {"creatives", {"GardenGetaway"}}},
        {{"id", "r"}, {"format", "rewarded"}, {"countdownSeconds", 3}, {"creatives", {"SnackStack"}}},
        {{"id", "b"}, {"format", "banner"}, {"creatives", {"BannerStrip"}}},
    });
    return document;
}

// The empty path makes field names start at the root, as in "units[0].format", and the file name
// is the one a DataError reports. The bad-file test depends on both.
HouseAds Read(const Json& document) {
    HouseAds ads;
    DataReader::ReadValue(document, "", ads, HouseAds::kFile);
    return ads;
}

// One callback as a test sees it: what, in which frame, and whether it came inside a call of ours.
struct Heard {
    // An error callback has its code appended to the text, so one string comparison covers the
    // kind and the code.
    std::string what;
    int64_t frame = 0;
    bool insideCall = false;
};

// The real house network in deterministic mode on its own scene, over a game scene whose whole
// screen is one button (a tap meant for the game lands there unless the ad takes it). Frames run
// at the fixed step, so real-time countdowns advance 1/60 s a frame.
class HouseAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto network = std::make_unique<LocalAdService>(runtime.services.MainThread());
        // The raw pointer is taken before the runtime gets ownership; it stays valid as long as
        // the runtime keeps this network.
        ads = network.get();
        runtime.services.Replace(std::move(network));
        ads->UseHouseAds(Read(TestDocument()));
        ads->ShowOn(runtime);
        // With the player away, closing an ad is left to the taps of the test. The fault cases
        // choose another player themselves.
        ads->Faults().player = Player::Away;
        stack.Register("Game", [this](Scene& scene) { BuildGame(scene); });
        stack.Open("Game");
        Listen();
    }

    // The scene needs its own input system and a stretched button that covers the whole canvas, so
    // a tap at any point the ad leaves free raises gameTaps.
    void BuildGame(Scene& scene) {
        scene.CreateObject("EventSystem").AddComponent<UiInputSystem>();
        const Json canvas = {
            {"name", "Canvas"},
            {"components", Json::array({{{"type", "Canvas"}}})},
            {"children",
             Json::array({{{"name", "Under"},
                           {"rect", {{"stretch", true}}},
                           {"components", Json::array({{{"type", "Image"}}, {{"type", "Button"}}})}}})}};
        const auto registry = UiComponentRegistry::WithEngineComponents();
        UiLayout(registry, "test").Build(scene, canvas);
        gameClicks.push_back(
            scene.FindObject("Canvas/Under")->GetComponent<Button>()->OnClick.Subscribe([this] {
                ++gameTaps;
            }));
    }

    // The frame is read when the callback arrives, not when its cause happened; the difference
    // between the two is what the timing checks measure.
    void Note(std::string what) { heard.push_back({std::move(what), runtime.time.FrameCount(), inside}); }
    void Listen() {
        // The unit's id is dropped from the record. The prefix "i" or "r" comes from the event
        // that was raised, so it shows which format's event the network chose.
        auto id = [this](Event<const std::string&>& event, std::string what) {
            subscriptions.push_back(event.Subscribe([this, what](const std::string&) { Note(what); }));
        };
        auto error = [this](Event<const std::string&, int>& event, std::string what) {
            subscriptions.push_back(event.Subscribe(
                [this, what](const std::string&, int code) { Note(what + " " + std::to_string(code)); }));
        };
        subscriptions.push_back(ads->OnInitialized.Subscribe([this] { Note("initialized"); }));
        id(ads->OnInterstitialLoaded, "i loaded");
        error(ads->OnInterstitialLoadFailed, "i load failed");
        error(ads->OnInterstitialDisplayFailed, "i display failed");
        id(ads->OnInterstitialDisplayed, "i displayed");
        id(ads->OnInterstitialClicked, "i clicked");
        id(ads->OnInterstitialHidden, "i hidden");
        id(ads->OnRewardedLoaded, "r loaded");
        error(ads->OnRewardedLoadFailed, "r load failed");
        error(ads->OnRewardedDisplayFailed, "r display failed");
        id(ads->OnRewardedDisplayed, "r displayed");
        id(ads->OnRewardedClicked, "r clicked");
        id(ads->OnRewardedHidden, "r hidden");
        subscriptions.push_back(ads->OnRewardedReceivedReward.Subscribe(
            [this](const std::string&, const AdReward&) { Note("r reward"); }));
    }

    // Runs an operation of the service between frames, as game code would.
    int64_t Call(const std::function<void()>& operation) {
        // The flag is up only while the operation runs, so a callback raised synchronously is
        // recorded as insideCall. No frame is stepped here, and the returned count is therefore
        // the frame of the call, from which "one frame later" is reckoned.
        inside = true;
        operation();
        inside = false;
        return runtime.time.FrameCount();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            stack.Step();
        }
    }
    // Rounding keeps binary fractions from losing a frame: 2.9 s becomes 174 frames and 3.2 s
    // becomes 192.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // A tap takes two frames, one with the pointer down and one with it up. Countdowns run on
    // meanwhile, which matters in cases close to their end.
    void TapAt(glm::vec2 point) {
        runtime.input.SetPointer(true, point);
        stack.Step();
        runtime.input.SetPointer(false, point);
        stack.Step();
    }
    void TapClose() {
        auto point = ads->ClosePoint();
        // A failed ASSERT returns from this helper only, so the test that called it goes on
        // without the tap.
        ASSERT_TRUE(point.has_value()) << "no close button on screen";
        TapAt(*point);
    }
    // The one frame lets the initialized callback arrive before the test goes on.
    void Initialize() {
        Call([this] { ads->Initialize(); });
        Frames(1);
    }
    // Initialised, with one ad of the unit loaded and the record of callbacks cleared.
    void Loaded(const std::string& unit) {
        // Any unit other than "i" is treated as the rewarded "r". The record is cleared after the
        // loaded callback has arrived, so expected lists start with what the test does next.
        Initialize();
        Call([&] { unit == "i" ? ads->LoadInterstitial("i") : ads->LoadRewarded("r"); });
        Frames(1);
        heard.clear();
    }
    // No frame is stepped here: the displayed callback is still to come when this returns.
    void Show(const std::string& unit) {
        Call([&] {
            unit == "i" ? ads->ShowInterstitial("i", "LevelComplete") : ads->ShowRewarded("r", "Time");
        });
    }
    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            out.push_back(h.what);
        }
        return out;
    }
    // Gives the first match, or null if the callback never came. The pointer leads into the record
    // and must not be used after another callback has been added, since the vector may move.
    const Heard* Find(const std::string& what) const {
        for (const Heard& h : heard) {
            if (h.what == what) {
                return &h;
            }
        }
        return nullptr;
    }
    Json Describe() const {
        JsonFieldWriter writer;
        ads->Describe(writer);
        return writer.Take()["adNetwork"];
    }

    // Members are destroyed in reverse order, so the subscriptions and the scene stack go before
    // the runtime, which owns the network they refer to. Keep the runtime first.
    Runtime runtime;
    SceneStack stack{runtime};
    LocalAdService* ads = nullptr;
    std::vector<Heard> heard;
    bool inside = false;
    int gameTaps = 0;
    std::vector<Subscription> subscriptions;
    std::vector<Subscription> gameClicks;
};

TEST_F(HouseAdNetworkTest, EveryCallbackArrivesAFrameAfterItsCauseNeverInsideTheCall) {
    const int64_t init = Call([this] { ads->Initialize(); });
    Frames(1);
    const int64_t load = Call([this] { ads->LoadRewarded("r"); });
    Frames(1);
    const int64_t show = Call([this] { ads->ShowRewarded("r", "Time"); });
    Frames(2);
    TapAt(*ads->CreativePoint());
    const int64_t click = runtime.time.FrameCount();  // the release frame clicks
    // 192 frames pass the 180 of the 3 s countdown, so the reward is in the record before the
    // close button is tapped.
    Seconds(3.2);
    TapClose();
    // The release frame of the close tap, from which the hidden callback has to be exactly one
    // frame away.
    const int64_t close = runtime.time.FrameCount();
    Frames(2);

    for (const Heard& h : heard) {
        EXPECT_FALSE(h.insideCall) << h.what << " came inside the call that caused it";
    }
    EXPECT_EQ(Whats(), (std::vector<std::string>{"initialized", "r loaded", "r displayed", "r clicked",
                                                 "r reward", "r hidden"}));
    EXPECT_EQ(Find("initialized")->frame, init + 1);
    EXPECT_EQ(Find("r loaded")->frame, load + 1);
    EXPECT_EQ(Find("r displayed")->frame, show + 1);
    EXPECT_EQ(Find("r clicked")->frame, click + 1);
    EXPECT_EQ(Find("r hidden")->frame, close + 1);
}

TEST_F(HouseAdNetworkTest, AnInterstitialClosesOnlyOnceItsCountdownHasRunOut) {
    Loaded("i");
    ASSERT_EQ(stack.DrawOrder().size(), 1u) << "nothing on screen, no ad scene";
    Show("i");
    ASSERT_EQ(stack.DrawOrder().back(), ads->OverlayScene()) << "the ad's scene lies on top";
    Seconds(1.0);
    // The tolerance of 0.05 s is three frames at 60 a second.
    EXPECT_NEAR(*ads->CountdownLeft(), 1.0, 0.05);
    TapClose();
    Frames(2);
    EXPECT_TRUE(ads->AdOnScreen()) << "the close button waits for the countdown";
    EXPECT_FALSE(ads->PressClose());
    EXPECT_EQ(Find("i hidden"), nullptr);

    // By now 64 frames have passed: 60 of waiting, two of the early tap and two after it. Another
    // 60 make 124, past the 120 of the 2 s countdown.
    Seconds(1.0);
    EXPECT_EQ(*ads->CountdownLeft(), 0.0);
    TapClose();
    Frames(1);
    EXPECT_FALSE(ads->AdOnScreen());
    EXPECT_EQ(Whats(), (std::vector<std::string>{"i displayed", "i hidden"}));
    EXPECT_FALSE(ads->ClosePoint().has_value()) << "the view goes with the ad";
    // The view is gone at once, but the ad's scene is given one more frame to leave the draw
    // order.
    Frames(1);
    EXPECT_EQ(stack.DrawOrder().size(), 1u);
}

// The time runs from the show call to the press on the close button; the release follows a frame
// later.
struct RewardedCloseCase {
    const char* name;
    double closeAtSeconds;
    std::vector<std::string> expected;
};

// The fixture is a gtest Test already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class HouseAdRewardedCloseTest : public HouseAdNetworkTest,
                                 public ::testing::WithParamInterface<RewardedCloseCase> {};

// The close button works at once; the reward comes only with a completed countdown, and only once.
TEST_P(HouseAdRewardedCloseTest, TheRewardComesOnlyWhenTheCountdownCompletes) {
    const RewardedCloseCase& c = GetParam();
    Loaded("r");
    Show("r");
    Seconds(c.closeAtSeconds);
    TapClose();
    // The wait outlasts the whole 3 s countdown, so a reward that still arrived after an early
    // close would be recorded and fail the case.
    Seconds(5.0);
    EXPECT_FALSE(ads->AdOnScreen());
    EXPECT_EQ(Whats(), c.expected);
}

// The tightest case waits 174 frames and releases the button on the 176th, four short of the 180
// at which the countdown completes. The last one waits 210 frames, so its reward comes before the
// close.
INSTANTIATE_TEST_SUITE_P(
    Closes, HouseAdRewardedCloseTest,
    ::testing::Values(RewardedCloseCase{"Early", 1.0, {"r displayed", "r hidden"}},
                      RewardedCloseCase{"JustBeforeTheEnd", 2.9, {"r displayed", "r hidden"}},
                      RewardedCloseCase{"AfterTheCountdown", 3.5, {"r displayed", "r reward", "r hidden"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HouseAdNetworkTest, ATapOnTheCreativeIsAClickAndTheAdStays) {
    Loaded("i");
    Show("i");
    Frames(1);
    TapAt(*ads->CreativePoint());
    TapAt(*ads->CreativePoint());
    Frames(1);
    EXPECT_TRUE(ads->AdOnScreen());
    EXPECT_EQ(Whats(), (std::vector<std::string>{"i displayed", "i clicked", "i clicked"}));
    // The clicks are counted twice, for the ad on screen and for its unit, and both have to follow
    // the taps.
    EXPECT_EQ(Describe()["onScreen"]["clicks"], 2);
    EXPECT_EQ(Describe()["units"][0]["clicks"], 2);
}

TEST_F(HouseAdNetworkTest, TheAdTakesEveryPressMeantForTheGameUnderIt) {
    const glm::vec2 corners[] = {{5, 5}, {1075, 5}, {5, 1915}, {1075, 1915}, {540, 1700}, {540, 960}};
    // This control tap shows that the button does hear taps; without it the unchanged count below
    // would also hold for a dead button.
    TapAt({540, 1700});
    ASSERT_EQ(gameTaps, 1) << "the game takes a tap while no ad shows";
    Loaded("i");
    Show("i");
    Frames(1);
    for (const glm::vec2& point : corners) {
        TapAt(point);
    }
    EXPECT_EQ(gameTaps, 1) << "no press reached the game under the ad";
    // The six taps have already used twelve frames, so with these 120 the 2 s countdown is over
    // when the close button is tapped.
    Seconds(2.0);
    TapClose();
    Frames(2);
    TapAt({540, 1700});
    EXPECT_EQ(gameTaps, 2) << "the game takes taps again once the ad is closed";
}

// One row of the fault table: how to set the faults, what to call, and the full list of callbacks
// in order.
struct FaultCase {
    const char* name;
    std::function<void(HouseAdFaults&)> set;
    // Interstitial ("i") or rewarded ("r") unit, and whether the test shows the loaded ad.
    std::string unit;
    // Each load is followed by 2 s of frames, so with one load the ad is shown 2 s after the
    // start.
    int loads = 1;
    bool show = true;
    std::vector<std::string> expected;
    // Seconds from the first load call to the callback named, within a frame.
    std::vector<std::pair<std::string, double>> timing;
};

class HouseAdFaultTest : public HouseAdNetworkTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HouseAdFaultTest, EachFaultTakesTheAdItsWay) {
    const FaultCase& c = GetParam();
    Initialize();
    heard.clear();
    // The player is set before the case's own faults, so that a case can choose another one.
    ads->Faults().player = Player::WatchesToTheEnd;
    c.set(ads->Faults());
    const int64_t start = runtime.time.FrameCount();
    for (int i = 0; i < c.loads; ++i) {
        Call([&] { c.unit == "i" ? ads->LoadInterstitial("i") : ads->LoadRewarded("r"); });
        Seconds(2.0);
    }
    if (c.show) {
        Show(c.unit);
    }
    // Six seconds cover the longest story in the table, a close 3.5 s after the show with the
    // reward half a second later, so extra callbacks would be caught too.
    Seconds(6.0);
    EXPECT_EQ(Whats(), c.expected);
    for (const auto& [what, seconds] : c.timing) {
        const Heard* h = Find(what);
        ASSERT_NE(h, nullptr) << what;
        // The margin of one and a half frames takes in the frame by which a callback follows its
        // cause.
        EXPECT_NEAR(static_cast<double>(h->frame - start) / 60.0, seconds, 1.5 / 60.0) << what;
    }
    EXPECT_FALSE(ads->AdOnScreen());
}

const std::string NoFillCode = std::to_string(LocalAdService::NoFillError);

// A load without fill leaves nothing to show, so NoFill expects two errors, one for the load and
// the not-ready one for the show. NextTwoLoadsFail uses up its two failures on the first two of
// three loads, and the third succeeds.
INSTANTIATE_TEST_SUITE_P(
    Faults, HouseAdFaultTest,
    ::testing::Values(FaultCase{"NoFill",
                                [](HouseAdFaults& f) { f.fill = false; },
                                "r",
                                1,
                                true,
                                {"r load failed " + NoFillCode,
                                 "r display failed " + std::to_string(LocalAdService::NotReadyError)},
                                {}},
                      FaultCase{"NextTwoLoadsFail",
                                [](HouseAdFaults& f) { f.failNextLoads = 2; },
                                "r",
                                3,
                                false,
                                {"r load failed " + NoFillCode, "r load failed " + NoFillCode, "r loaded"},
                                {}},
                      FaultCase{"LoadLatency",
                                [](HouseAdFaults& f) { f.latencySeconds = 1.5; },
                                "i",
                                1,
                                false,
                                {"i loaded"},
                                {{"i loaded", 1.5}}},
                      FaultCase{"DisplayFails",
                                [](HouseAdFaults& f) { f.displayFails = true; },
                                "i",
                                1,
                                true,
                                {"i loaded",
                                 "i display failed " + std::to_string(LocalAdService::DisplayFailedError)},
                                {}},
                      // Loaded at once, shown at 2 s: the countdown of 3 s ends at 5 s.
                      FaultCase{"RewardAfterTheClose",
                                [](HouseAdFaults& f) {
                                    // The player watches to the end and the ad hides at 5 s; the
                                    // reward follows 0.5 s after that, at 5.5 s.
                                    f.rewardTiming = HouseAdFaults::RewardTiming::AfterClose;
                                    f.rewardDelaySeconds = 0.5;
                                },
                                "r",
                                1,
                                true,
                                {"r loaded", "r displayed", "r hidden", "r reward"},
                                {{"r hidden", 5.0}, {"r reward", 5.5}}},
                      FaultCase{"RewardLateBeforeTheClose",
                                [](HouseAdFaults& f) {
                                    // The countdown ends at 5 s and the reward is due 1 s later,
                                    // at 6 s. The player closes 3.5 s after the show, at 5.5 s, so
                                    // the hidden callback overtakes a reward already earned.
                                    f.rewardDelaySeconds = 1.0;
                                    f.player = Player::ClosesAfter;
                                    f.closeAfterSeconds = 3.5;
                                },
                                "r",
                                1,
                                true,
                                {"r loaded", "r displayed", "r hidden", "r reward"},
                                {{"r hidden", 5.5}, {"r reward", 6.0}}},
                      FaultCase{"PlayerClosesARewardedAdEarly",
                                [](HouseAdFaults& f) {
                                    // Shown at 2 s and closed 1 s later, at 3 s, with 2 s of the
                                    // countdown left, so no reward is expected at all.
                                    f.player = Player::ClosesAfter;
                                    f.closeAfterSeconds = 1.0;
                                },
                                "r",
                                1,
                                true,
                                {"r loaded", "r displayed", "r hidden"},
                                {{"r hidden", 3.0}}},
                      // Taps close from 1 s on; it works only when the 2 s countdown has run out.
                      FaultCase{"PlayerTriesToCloseAnInterstitialEarly",
                                [](HouseAdFaults& f) {
                                    // The close asked for at 3 s has to wait until the countdown
                                    // that began at 2 s runs out, at 4 s.
                                    f.player = Player::ClosesAfter;
                                    f.closeAfterSeconds = 1.0;
                                },
                                "i",
                                1,
                                true,
                                {"i loaded", "i displayed", "i hidden"},
                                {{"i hidden", 4.0}}},
                      FaultCase{"ClickOnShow",
                                [](HouseAdFaults& f) { f.clickOnShow = true; },
                                "i",
                                1,
                                true,
                                {"i loaded", "i displayed", "i clicked", "i hidden"},
                                {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(HouseAdNetworkTest, AFaultSwitchedMidRunAppliesFromTheNextLoad) {
    Loaded("r");
    ads->Faults().fill = false;
    Call([this] { ads->LoadRewarded("r"); });
    // The failed answer arrives in this frame, while fill is still off, so switching it back
    // cannot change that load.
    Frames(1);
    ads->Faults().fill = true;
    Call([this] { ads->LoadRewarded("r"); });
    Frames(1);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"r load failed " + NoFillCode, "r loaded"}));
    EXPECT_EQ(Describe()["faults"]["fill"], true);
}

TEST_F(HouseAdNetworkTest, ARelaunchStartsTheNetworkAfresh) {
    ads->SetHasUserConsent(true);
    Loaded("r");
    // Set after the rewarded ad has loaded, so that it delays only the interstitial load below, by
    // 15 frames. The restart comes before that answer, and the 60 frames after it give a leftover
    // answer ample time to show up.
    ads->Faults().latencySeconds = 0.25;
    Show("r");
    Frames(1);
    Call([this] { ads->LoadInterstitial("i"); });  // its answer is still on the way
    ads->Restart();
    Seconds(1.0);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"r displayed"})) << "nothing queued before comes after";
    EXPECT_FALSE(ads->AdOnScreen());
    EXPECT_FALSE(ads->ClosePoint().has_value());
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->IsRewardedReady("r"));
    EXPECT_TRUE(ads->HasUserConsent()) << "the service keeps what it records";
    EXPECT_EQ(ads->Faults().latencySeconds, 0.25) << "the faults are the test's, not the launch's";
    // The listeners from before the restart still hear the network, as the second initialized
    // callback shows.
    Initialize();
    EXPECT_EQ(heard.back().what, "initialized");
}

TEST_F(HouseAdNetworkTest, TheMediationDebuggerLogsEveryUnit) {
    LogCapture log;
    // Only "r" is loaded and the banner is created but not shown, which gives the three units
    // three different states to report.
    Loaded("r");
    ads->CreateBanner("b", BannerPosition::BottomCenter);
    Frames(1);
    ads->ShowMediationDebugger();
    EXPECT_TRUE(log.Contains("unit 'r' (rewarded): ready"));
    EXPECT_TRUE(log.Contains("unit 'i' (interstitial): not loaded"));
    EXPECT_TRUE(log.Contains("unit 'b' (banner): hidden"));
}

TEST_F(HouseAdNetworkTest, TheConfigurationComesFromTheFile) {
    Json document = TestDocument();
    document["configuration"] = {{"countryCode", "DE"}, {"consentDialogApplies", true}};
    // This replaces the document that SetUp gave to the network.
    ads->UseHouseAds(Read(document));
    EXPECT_EQ(ads->Configuration().countryCode, "DE");
    EXPECT_TRUE(ads->Configuration().consentDialogApplies);
    EXPECT_FALSE(ads->HasUserConsent());
    ads->SetHasUserConsent(true);
    EXPECT_TRUE(ads->HasUserConsent());
}

// The window runs live and asks; the driver, the bot and the tests see the configuration's answer
// unless a script sets its own, whatever the mode.
TEST_F(HouseAdNetworkTest, ALiveRunTakesTheLiveSectionsConsentRuleAndAScriptsSettingWins) {
    Json document = TestDocument();
    document["configuration"] = {{"countryCode", "US"}, {"consentDialogApplies", false}};
    document["live"]["consentDialogApplies"] = true;
    ads->UseHouseAds(Read(document));
    EXPECT_FALSE(ads->Configuration().consentDialogApplies);
    ads->SetMode(LocalAdService::Mode::Live);
    EXPECT_TRUE(ads->Configuration().consentDialogApplies);
    // The live section overrides only the consent rule; the country still comes from the
    // configuration.
    EXPECT_EQ(ads->Configuration().countryCode, "US");
    ads->SetConsentDialogApplies(false);
    EXPECT_FALSE(ads->Configuration().consentDialogApplies);
    // The script's value is now the opposite of the configuration's false, so a true in this mode
    // can come only from the script.
    ads->SetMode(LocalAdService::Mode::Deterministic);
    ads->SetConsentDialogApplies(true);
    EXPECT_TRUE(ads->Configuration().consentDialogApplies);
}

// Consent changes are reported like every other callback, a frame later, and only when it changes.
TEST_F(HouseAdNetworkTest, AConsentChangeIsReportedOnceInALaterFrame) {
    int changes = 0;
    auto subscription = ads->OnConsentChanged.Subscribe([&changes] { ++changes; });
    ads->SetHasUserConsent(true);
    EXPECT_EQ(changes, 0) << "raised inside the call";
    Frames(1);
    EXPECT_EQ(changes, 1);
    ads->SetHasUserConsent(true);
    Frames(1);
    EXPECT_EQ(changes, 1) << "raised with no change";
    ads->SetHasUserConsent(false);
    Frames(1);
    EXPECT_EQ(changes, 2);
    // All three calls count as recordings, although the middle one changed nothing and raised no
    // event.
    EXPECT_EQ(ads->ConsentRecordings(), 3);
}

// Each load carries the consent, as a network's SDK sends it with every request: ads chosen with the
// user's data only while tracking is allowed. The gate in front of the loads is the game's and
// does not change.
TEST_F(HouseAdNetworkTest, EveryLoadCarriesWhetherTrackingIsAllowed) {
    // Looks the unit up by id and returns a copy of its flag, which is null until the first load.
    // The fallback text equals neither null, true nor false, so a missing unit fails the checks.
    const auto personalized = [this] {
        const Json described = Describe();
        for (const auto& unit : described["units"]) {
            if (unit["id"] == "r") {
                return unit["lastLoadPersonalized"];
            }
        }
        return Json("no unit r");
    };
    EXPECT_TRUE(personalized().is_null()) << "no load yet";
    ads->SetConsentDialogApplies(true);
    Loaded("r");
    EXPECT_EQ(personalized(), false) << "consent applies and is not given";
    Call([this] { ads->SetHasUserConsent(true); });
    Call([this] { ads->LoadRewarded("r"); });
    Frames(1);
    EXPECT_EQ(personalized(), true);
    ads->SetConsentDialogApplies(false);
    Call([this] { ads->SetHasUserConsent(false); });
    Call([this] { ads->LoadRewarded("r"); });
    // No frame has run since the load, so the flag is recorded at the call and not with the
    // answer.
    EXPECT_EQ(personalized(), true) << "consent rules do not apply";
}

TEST_F(HouseAdNetworkTest, UnknownUnitsDoNotLoad) {
    Initialize();
    heard.clear();
    Call([this] { ads->LoadRewarded("i"); });  // an interstitial unit asked as rewarded
    Call([this] { ads->LoadInterstitial("nope"); });
    Frames(1);
    // The failure is raised on the event of the format that was asked for: unit "i" asked as
    // rewarded is reported as "r". The order follows the calls.
    const std::string unknown = std::to_string(LocalAdService::UnknownUnitError);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"r load failed " + unknown, "i load failed " + unknown}));
}

TEST_F(HouseAdNetworkTest, TheBannerShowsOnTheAdsSceneWithoutTakingTheWholeScreen) {
    Initialize();
    ads->CreateBanner("b", BannerPosition::BottomCenter);
    Frames(1);
    ads->ShowBanner("b");
    Frames(1);
    // The two heights tell the banner's area from the rest of the 1920-high screen. The last tap
    // repeats the point at 1900 after the banner is hidden, which shows that the banner was what
    // took it.
    TapAt({540, 900});
    EXPECT_EQ(gameTaps, 1) << "a tap above the banner reaches the game";
    TapAt({540, 1900});
    EXPECT_EQ(gameTaps, 1) << "the banner takes a tap on itself";
    ads->HideBanner("b");
    Frames(1);
    TapAt({540, 1900});
    EXPECT_EQ(gameTaps, 2);
}

// Live loads fill at the file's rate and take a varying time, from the ads stream of the seed only.
TEST(HouseAdNetworkLiveTest, LiveLoadsRepeatForASeedAndDrawFromTheAdsStreamOnly) {
    // Plays 24 loads in a runtime of its own and returns the outcomes as text, with the next
    // number of the board's stream. A draw taken from that stream by the ads would shift this
    // number.
    auto run = [](uint64_t seed, LocalAdService::Mode mode) {
        Runtime runtime;
        runtime.random.Seed(seed);
        auto network = std::make_unique<LocalAdService>(runtime.services.MainThread());
        LocalAdService& ads = *network;
        runtime.services.Replace(std::move(network));
        Json document = TestDocument();
        document["live"] = {{"fillRate", 0.5}, {"latencySeconds", 0.2}, {"jitterSeconds", 1.0}};
        ads.UseHouseAds(Read(document));
        ads.SetMode(mode, &runtime.random.Stream(RandomStreams::kAds));
        std::string outcomes;
        auto a = ads.OnRewardedLoaded.Subscribe([&](const std::string&) { outcomes += "+"; });
        auto b = ads.OnRewardedLoadFailed.Subscribe([&](const std::string&, int) { outcomes += "-"; });
        ads.Initialize();
        runtime.BeginFrame(1.0f / 60.0f);
        for (int i = 0; i < 24; ++i) {
            ads.LoadRewarded("r");
            // 90 frames are 1.5 s, longer than the 0.2 s latency plus the full 1 s of jitter, so a
            // load is answered before the next one starts.
            for (int f = 0; f < 90; ++f) {
                runtime.BeginFrame(1.0f / 60.0f);
            }
            // A digit closes the entry of each load. It depends on the frame count alone: 91
            // frames give 0 and 181 give 6.
            outcomes += std::to_string(static_cast<int>(runtime.time.FrameCount()) % 7);
        }
        return std::make_pair(outcomes, runtime.random.Stream(RandomStreams::kBoard).NextUInt());
    };
    // The reference value comes from the same seed with nothing drawn before it.
    RandomStreams fresh(5);
    const uint32_t untouchedBoard = fresh.Stream(RandomStreams::kBoard).NextUInt();
    const auto live = run(5, LocalAdService::Mode::Live);
    EXPECT_EQ(live, run(5, LocalAdService::Mode::Live)) << "the same seed, the same loads";
    EXPECT_EQ(live.second, untouchedBoard) << "no draw of the board's stream moved";
    EXPECT_NE(live.first.find('+'), std::string::npos);
    EXPECT_NE(live.first.find('-'), std::string::npos) << "half the loads go unfilled";
    // The file still says a fill rate of 0.5, so a run without failures shows that the rate has no
    // say in this mode.
    const auto deterministic = run(5, LocalAdService::Mode::Deterministic);
    EXPECT_EQ(deterministic.first.find('-'), std::string::npos);
}

// The field is the beginning of the path the error has to name, so an error deeper inside that
// field passes too.
struct BadFileCase {
    const char* name;
    std::function<void(Json&)> spoil;
    std::string field;
};

// The plain TEST below shares the name but not this class; gtest files the parameterised tests
// under "Faults/HouseAdsDataTest", so the two do not clash.
class HouseAdsDataTest : public ::testing::TestWithParam<BadFileCase> {};

TEST(HouseAdsDataTest, TheShippedFileLoadsAndBuilds) {
    Runtime runtime;
    const HouseAds ads = HouseAds::Load(DataFiles(TT_DATA_DIR), runtime);
    EXPECT_NE(ads.Find("tidytrio-interstitial-android"), nullptr);
    EXPECT_NE(ads.Find("tidytrio-rewarded-android"), nullptr);
    EXPECT_NE(ads.Find("tidytrio-banner-android"), nullptr);
}

TEST_P(HouseAdsDataTest, ABadFileIsRefusedNamingTheField) {
    Json document = TestDocument();
    GetParam().spoil(document);
    Runtime runtime;
    try {
        // The error may come from reading the document or from building its views, and both are
        // accepted as long as it is a DataError.
        HouseAds::CheckBuilds(Read(document), runtime, HouseAds::kFile);
        FAIL() << "the file was taken";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), HouseAds::kFile);
        // An rfind from position 0 can match only at the start, so a result of 0 means that the
        // path begins with the expected field.
        EXPECT_EQ(e.Field().rfind(GetParam().field, 0), 0u) << e.what();
    }
}

// For a repeated id the error names the second unit, where the repetition is found. The first
// cases spoil values or references, the later ones spoil views that have to be built before the
// fault shows.
INSTANTIATE_TEST_SUITE_P(
    Faults, HouseAdsDataTest,
    ::testing::Values(
        BadFileCase{"UnknownCreative", [](Json& d) { d["units"][1]["creatives"] = {"Nope"}; },
                    "units[1].creatives[0]"},
        BadFileCase{"UnknownFormat", [](Json& d) { d["units"][0]["format"] = "video"; }, "units[0].format"},
        BadFileCase{"NegativeCountdown", [](Json& d) { d["units"][0]["countdownSeconds"] = -1; },
                    "units[0].countdownSeconds"},
        BadFileCase{"RepeatedUnit", [](Json& d) { d["units"][1]["id"] = "i"; }, "units[1].id"},
        BadFileCase{"CountryCodeNotTwoLetters", [](Json& d) { d["configuration"]["countryCode"] = "USA"; },
                    "configuration.countryCode"},
        BadFileCase{"FillRateAboveOne", [](Json& d) { d["live"]["fillRate"] = 1.5; }, "live.fillRate"},
        BadFileCase{"ACreativeThatDoesNotBuild",
                    [](Json& d) {
                        d["creatives"]["SnackStack"]["components"] = {{{"type", "Sparkles"}}};
                    },
                    "creatives.SnackStack"},
        BadFileCase{"AFrameWithoutItsCloseButton",
                    [](Json& d) {
                        // Removes the last child of the frame, its close button, which the cases
                        // below reach as children[3].
                        auto& children = d["frame"]["children"];
                        children.erase(children.size() - 1);
                    },
                    "frame"},
        // Faults that once let the game start with an ad nobody could close.
        BadFileCase{"ACountdownOverAMinute", [](Json& d) { d["units"][1]["countdownSeconds"] = 61; },
                    "units[1].countdownSeconds"},
        BadFileCase{"ACloseButtonOfNoHeight",
                    [](Json& d) { d["frame"]["children"][3]["rect"]["size"][1] = 0; }, "frame.CloseBtn"},
        BadFileCase{"ACloseButtonOffTheScreen",
                    [](Json& d) {
                        // 5000 units to the side is far beyond a screen 1080 wide, so the button
                        // exists but cannot be tapped.
                        d["frame"]["children"][3]["rect"]["position"] = {5000, 0};
                    },
                    "frame.CloseBtn"},
        BadFileCase{"TwoFrameChildrenOfOneName",
                    [](Json& d) {
                        auto& children = d["frame"]["children"];
                        // The copy keeps the button's name, so the path "Frame/CloseBtn" would fit
                        // two children.
                        children.push_back(children[3]);
                    },
                    "Frame/CloseBtn"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace engine
