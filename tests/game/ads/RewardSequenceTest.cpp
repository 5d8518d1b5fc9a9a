// The rewarded adapter over sequences of ads on the house network in its deterministic mode, with
// its own units and a short countdown: every reward is paid to the ad that earned it, within the
// wait for a late reward, and to no other; an ad closed before its countdown ends never pays.
#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/services/HouseAds.h"
#include "game/ads/AdsTestFixture.h"

#include <optional>

namespace game::testing::reward_sequence {
namespace {

using engine::HouseAdFaults;
using Timing = HouseAdFaults::RewardTiming;

constexpr double kCountdown = 2.0;  // the rewarded unit's countdown, set here
constexpr float kGrace = 2.0f;      // rewardGraceSeconds, set here

// One ad of a sequence: how the player leaves it and when the network reports its reward.
struct AdStep {
    std::optional<double> closeAfter;  // seconds after its display; none: watched to its end
    Timing timing = Timing::BeforeClose;
    double rewardDelay = 0.0;
};

struct SequenceCase {
    const char* name;
    std::vector<AdStep> ads;
    std::vector<std::string> watched;  // what OnWatched said, ad by ad
    int rewardedWatchedTimes;
    int strayRewards;              // rewards dropped, one log line each
    const char* strayReason = "";  // what each of those lines says
};

class RewardSequenceTest : public AdsTest, public ::testing::WithParamInterface<SequenceCase> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto houseAds = engine::HouseAds::Load(engine::DataFiles(TT_DATA_DIR), runtime);
        for (auto& unit : houseAds.units) {
            unit.countdownSeconds = kCountdown;
        }
        Network().UseHouseAds(std::move(houseAds));
    }

    void Begin() {
        StartGame([](GameData& d) { d.ads.rewardGraceSeconds = kGrace; });
        events.clear();
    }
    // Asks for the next ad once one has loaded and waits for its end (OnWatched); fails past the
    // countdown, the wait for its reward and a margin.
    void Play(const AdStep& ad) {
        for (int frame = 0; !Ads().AdLoaded(Type::Rewarded); ++frame) {
            ASSERT_LT(frame, 60 * 5) << "no rewarded ad loaded";
            session->Step();
        }
        auto& faults = Network().Faults();
        faults.player =
            ad.closeAfter ? HouseAdFaults::Player::ClosesAfter : HouseAdFaults::Player::WatchesToTheEnd;
        faults.closeAfterSeconds = ad.closeAfter.value_or(0.0);
        faults.rewardTiming = ad.timing;
        faults.rewardDelaySeconds = ad.rewardDelay;
        const size_t ended = Ended();
        Ads().TryShowAd(Type::Rewarded, Placement::AdditionalCoins);
        ASSERT_TRUE(Network().AdOnScreen());
        for (int frame = 0; Ended() == ended; ++frame) {
            ASSERT_LT(frame, static_cast<int>(60 * (kCountdown + kGrace + 2.0))) << "the ad never ended";
            session->Step();
        }
    }
    size_t Ended() const {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e == "watched" || e == "not watched";
        }));
    }
    std::vector<std::string> Watched() const {
        std::vector<std::string> out;
        std::copy_if(events.begin(), events.end(), std::back_inserter(out),
                     [](const std::string& e) { return e == "watched" || e == "not watched"; });
        return out;
    }
    static int StrayLines(const engine::LogCapture& log) {
        return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
            return line.level == engine::LogLevel::Warning &&
                   line.text.find("Ads: Rewarded") != std::string::npos &&
                   line.text.find("rewarded") != std::string::npos &&
                   line.text.find("dropped") != std::string::npos;
        }));
    }
};

TEST_P(RewardSequenceTest, EachRewardPaysTheAdThatEarnedItOnly) {
    const SequenceCase& c = GetParam();
    Begin();
    engine::LogCapture log;
    for (const AdStep& ad : c.ads) {
        Play(ad);
    }
    StepReal(5.0f);  // every reward still on its way arrives
    EXPECT_EQ(Watched(), c.watched);
    EXPECT_EQ(Ads().rewardedWatchedTimes, c.rewardedWatchedTimes);
    EXPECT_EQ(Ads().adWatchedTimes, c.rewardedWatchedTimes);
    EXPECT_EQ(StrayLines(log), c.strayRewards);
    if (c.strayRewards > 0) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.strayReason)) << c.strayReason;
    }
    EXPECT_FALSE(RewardedAdapter().GiveReward()) << "nothing left pending for a later ad";
    EXPECT_FALSE(Ads()._paused);
}

const AdStep kWatchedLateReward{std::nullopt, Timing::AfterClose, kGrace + 1.0};
const AdStep kWatchedRewardInGrace{std::nullopt, Timing::AfterClose, kGrace / 2};

INSTANTIATE_TEST_SUITE_P(
    Sequences, RewardSequenceTest,
    ::testing::Values(
        // The first reward comes a second after its grace, while the next ad is on screen; that
        // one is closed early and must not take it.
        SequenceCase{"WatchedLateRewardThenAnEarlyClose",
                     {kWatchedLateReward, AdStep{1.5}},
                     {"not watched", "not watched"},
                     0,
                     1,
                     "for showing 1 while showing 2 is on screen"},
        SequenceCase{"WatchedRewardInTheGraceThenAnEarlyClose",
                     {kWatchedRewardInGrace, AdStep{0.5}},
                     {"watched", "not watched"},
                     1,
                     0},
        // The first ad's late reward lands during the second, whose own comes after its close.
        SequenceCase{"TwoWatchedAdsWithTheirRewardsCrossed",
                     {kWatchedLateReward, kWatchedRewardInGrace},
                     {"not watched", "watched"},
                     1,
                     1,
                     "for showing 1 while showing 2 is on screen"},
        SequenceCase{"RewardBeforeTheClose", {AdStep{}}, {"watched"}, 1, 0},
        SequenceCase{"ClosedEarlyEndsAtTheClose", {AdStep{0.5}, AdStep{}}, {"not watched", "watched"}, 1, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// An ad closed before its countdown ends is reported at its close, not after the wait for a reward
// that cannot come.
TEST_F(RewardSequenceTest, AnEarlyCloseEndsTheAdAtOnce) {
    Begin();
    Play(AdStep{0.5});
    const double closedAt = RealTime();
    EXPECT_EQ(Watched(), std::vector<std::string>{"not watched"});
    Play(AdStep{0.5});
    EXPECT_LT(RealTime() - closedAt, 0.5 + kGrace / 2) << "the second ended without a wait";
}

// Rewards that fit no ad pay nothing and each logs one line: a doubled one, one for an ad no longer
// on screen, and one after a relaunch (the network starts afresh and numbers nothing).
TEST_F(RewardSequenceTest, StrayRewardsPayNothingAndLogOneLineEach) {
    Begin();
    engine::LogCapture log;
    const std::string unit = Ads().UnitIdOf(Type::Rewarded);
    Play(AdStep{});
    ASSERT_EQ(Ads().rewardedWatchedTimes, 1);
    Network().SendReward(unit);  // the watched ad's reward again, after its end
    StepReal(0.5f);
    EXPECT_EQ(StrayLines(log), 1);

    Network().Faults().player = HouseAdFaults::Player::Away;
    for (int frame = 0; !Ads().AdLoaded(Type::Rewarded); ++frame) {
        ASSERT_LT(frame, 60 * 5);
        session->Step();
    }
    Ads().TryShowAd(Type::Rewarded, Placement::AdditionalCoins);
    StepReal(kCountdown + 0.5);  // earned and reported on screen
    Network().SendReward(unit);  // doubled
    StepReal(0.5f);
    EXPECT_EQ(StrayLines(log), 2);
    Network().PressClose();
    StepReal(0.5f);
    EXPECT_EQ(Watched(), (std::vector<std::string>{"watched", "watched"}));
    EXPECT_EQ(Ads().rewardedWatchedTimes, 2);

    session->Relaunch();
    session->StepFrames(2);
    Network().SendReward(unit);
    StepReal(0.5f);
    EXPECT_EQ(StrayLines(log), 3);
    EXPECT_EQ(Ads().rewardedWatchedTimes, 2) << "the stored count, and nothing more";
}

}  // namespace
}  // namespace game::testing::reward_sequence
