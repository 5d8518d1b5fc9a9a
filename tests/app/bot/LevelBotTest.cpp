#include "app/bot/LevelBot.h"

#include "app/bot/BotTestData.h"
#include "app/bot/GreedyPolicy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/connectivity/InternetConnectionFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/stars/StarsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using game::items::EnumItemState;
using enum OfferChoice;

constexpr const char* kPlayButton = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn";

class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        bot.reset();
        if (!dataDir.empty()) {
            std::filesystem::remove_all(dataDir);
        }
        engine::Log::SetConsoleEnabled(true);
    }

    void Make(BotSettings settings = {}, std::unique_ptr<BotPolicy> policy = std::make_unique<GreedyPolicy>(),
              EnvironmentOptions environment = SmallLevels()) {
        if (environment.dataDir && *environment.dataDir != *SmallLevels().dataDir) {
            dataDir = *environment.dataDir;
        }
        bot = std::make_unique<LevelBot>(environment, settings, std::move(policy));
    }
    engine::Scene& Scene() { return bot->Session().Scene(); }
    game::levels::LevelsFeature& Levels() { return *Scene().Find<game::levels::LevelsFeature>(); }
    game::items::ItemsFeature& Items() { return *Scene().Find<game::items::ItemsFeature>(); }
    game::wallet::CoinsFeature& CoinsHub() { return *Scene().Find<game::wallet::CoinsFeature>(); }
    game::wallet::LivesFeature& Lives() { return *Scene().Find<game::wallet::LivesFeature>(); }
    game::hints::HintsFeature& Hints() { return *Scene().Find<game::hints::HintsFeature>(); }
    game::ads::AdsFeature& Ads() { return *Scene().Find<game::ads::AdsFeature>(); }

    // The house network fills no load from now on; the game is closed and opened again, so that the ad
    // it loaded at its start is gone too.
    void WithoutAds() {
        bot->Runner().Environment().adNetwork.Faults().fill = false;
        bot->Session().Relaunch();
        bot->Session().RunLoader();
    }
    void SetCoins(int coins) {
        ASSERT_TRUE(
            CoinsHub().AddCoins(coins - CoinsHub().coins, true, game::wallet::EnumCoinsItem::Console));
    }
    void TakeAllLives() {
        Lives().OnChangeAmount.Raise(-Lives().livesCount);
        Lives().OnChangeVisibleAmount.Raise(-Lives().livesCount);
        ASSERT_FALSE(Lives().CanPlay());
    }
    // A returning player in the lobby, before the second cycled level (six groups of three): the
    // first level's tutorial ends there.
    void GoToTheLobbyAsAReturningPlayer() {
        Levels().completeLevelsCount = 4;
        Levels().SetLevelState(game::levels::EnumLevelState::Lobby);
    }
    // That level, started by the play button, with one item of every group sent to the tray as a hint
    // would: the tray is full and nothing can match. Unless `offerShows`, the tray-full offer stays
    // away, so the bot meets a tray that is really stuck.
    void StartWithAFullTrayOfStrangers(int strangers = 6, bool offerShows = false) {
        GoToTheLobbyAsAReturningPlayer();
        StartFullTray(strangers, offerShows);
    }
    // The level that runs now, or the one the play button starts, with the tray filled by strangers.
    void StartFullTray(int strangers, bool offerShows) {
        if (!offerShows) {
            Levels().settings.noFreePlacesViewShowAtItemPlacedDelay = 1000.0f;
        }
        if (Levels().state != game::levels::EnumLevelState::Running) {
            ASSERT_TRUE(engine::UiInputSystem::ClickPath(Scene(), kPlayButton));
        }
        for (int group = 0; group < strangers; ++group) {
            for (auto* item : Items().items) {
                if (item->groupId == group && item->state == EnumItemState::None) {
                    Items().SetItemState(item, EnumItemState::Placed);
                    break;
                }
            }
        }
    }
    // No warning of the bot's: every answer and every start went through a button.
    void ExpectNoBotWarning() {
        for (const engine::LogLine& line : bot->Runner().LogLines()) {
            EXPECT_FALSE(line.level >= engine::LogLevel::Warning && line.text.starts_with("Bot:"))
                << line.text;
        }
    }

    std::unique_ptr<LevelBot> bot;
    std::filesystem::path dataDir;  // a test's own data, removed at the end
};

// One place left and nothing to complete: greedy clicks the extra place button, waits out the
// rewarded ad's countdown and closes it by its close button; the random policy never asks. A level
// the extra place lets greedy complete ends on the stars' claim, multiplied for another ad.
struct ExtraPlaceAdCase {
    const char* name;
    BotPolicyKind policy;
    bool displayFails;
    std::vector<std::string> offers;
    std::vector<OfferTaken> taken;
    int placesOpened;
    int adsWatched;
};

void PrintTo(const ExtraPlaceAdCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBotExtraPlaceTest : public LevelBotTest, public ::testing::WithParamInterface<ExtraPlaceAdCase> {};

TEST_P(LevelBotExtraPlaceTest, TheAdForTheExtraPlaceIsWatchedToTheEndAndClosedByItsButton) {
    const ExtraPlaceAdCase& c = GetParam();
    Make({}, BotPolicy::Make(c.policy, 1, BotSettings{}.tapIntervalSeconds));
    auto& network = bot->Runner().Environment().adNetwork;
    network.Faults().displayFails = c.displayFails;
    int opened = 0;
    auto watchOpen = Levels().OnAdditionalPlaceOpened.Subscribe([&] { ++opened; });
    StartWithAFullTrayOfStrangers(5);
    bot->Runner().Settle();
    ASSERT_TRUE(bot->Observe().ExtraPlaceWanted()) << "one place left, no match in reach, the button shown";

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.startedBy, LevelReport::kLobbyPlay);
    EXPECT_EQ(report.offers, c.offers);
    EXPECT_EQ(report.offersTaken, c.taken);
    EXPECT_EQ(opened, c.placesOpened);
    EXPECT_EQ(Ads().rewardedWatchedTimes, c.adsWatched);
    EXPECT_FALSE(network.AdOnScreen());
    if (c.placesOpened > 0) {
        // The house rewarded ad counts down 10 s; nobody but the bot closes it.
        EXPECT_GT(report.seconds, 10.0);
        EXPECT_NE(report.outcome, LevelOutcome::Timeout);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, LevelBotExtraPlaceTest,
    ::testing::Values(ExtraPlaceAdCase{"GreedyWatchesTheAd",
                                       BotPolicyKind::Greedy,
                                       false,
                                       {LevelReport::kAdditionalPlace, LevelReport::kClaimStars},
                                       {{LevelReport::kAdditionalPlace, Ad}, {LevelReport::kClaimStars, Ad}},
                                       1,
                                       2},
                      ExtraPlaceAdCase{"AnAdThatFailsIsNotAskedForAgainAndAgain",
                                       BotPolicyKind::Greedy,
                                       true,
                                       {LevelReport::kAdditionalPlace},
                                       {{LevelReport::kAdditionalPlace, Ad}},
                                       0,
                                       0},
                      ExtraPlaceAdCase{"RandomDeclines",
                                       BotPolicyKind::Random,
                                       false,
                                       {LevelReport::kAdditionalPlace},
                                       {{LevelReport::kAdditionalPlace, Declined}},
                                       0,
                                       0}),
    [](const ::testing::TestParamInfo<ExtraPlaceAdCase>& testCase) {
        return std::string(testCase.param.name);
    });

TEST_F(LevelBotTest, WithNoAdAndNoCoinsGreedyLetsTimeRunOutAndWithNoLifeOpensTheOfferThenWaitsOnTheClock) {
    Make({}, std::make_unique<GreedyPolicy>(),
         SmallLevelsWith("tt-bot-short-clock", {{"timer.json", ShortClock()}}));
    WithoutAds();
    SetCoins(0);
    auto& clock = bot->Session().Runtime().clock;
    const double clockAtStart = clock.UtcNow().ToUnixSeconds();
    int startsWithoutLife = 0;
    auto watch = Levels().OnLevelStateSet.Subscribe([&] {
        if (Levels().state == game::levels::EnumLevelState::Running && !Lives().CanPlay()) {
            ++startsWithoutLife;
        }
    });

    // A new player's first level is the tutorial's, which runs no countdown.
    const LevelReport tutorial = bot->PlayLevel();
    ASSERT_EQ(tutorial.outcome, LevelOutcome::LevelComplete);
    EXPECT_EQ(tutorial.startedBy, LevelReport::kTutorial);
    EXPECT_EQ(tutorial.timerSecondsAtStart, 0);
    EXPECT_EQ(tutorial.timeLeft, std::nullopt);

    const int maxLives = Lives().settings.maxLives;
    for (int level = 0; level <= maxLives; ++level) {
        const LevelReport report = bot->PlayLevel();
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(report.outcome, LevelOutcome::LevelFailed);
        EXPECT_EQ(report.levelId, 1) << "no level after the tutorial's was finished";
        EXPECT_EQ(report.startedBy, level == 0 ? LevelReport::kNextLevel : LevelReport::kFailedRestart);
        EXPECT_EQ(report.timerSecondsAtStart, 3) << "0.5 s a pair of 12 items";
        EXPECT_EQ(report.timeLeft, 0);
        EXPECT_EQ(report.livesLost, 1);
        EXPECT_EQ(report.coinsSpent, 0);
        // Each time-out pays a life; the last one waited for a life, which it then lost.
        EXPECT_EQ(report.lives, level < maxLives ? maxLives - 1 - level : 0);
        if (level < maxLives) {
            EXPECT_EQ(report.offers, std::vector<std::string>{LevelReport::kTimeIsUp});
            EXPECT_EQ(report.offersTaken, (std::vector<OfferTaken>{{LevelReport::kTimeIsUp, Declined}}));
            EXPECT_EQ(report.livesWaitSeconds, 0.0);
        } else {
            // The offer of lives had nothing to pay with: closed, then the wait. The first lost life
            // began it; the levels since took a few seconds of it.
            EXPECT_EQ(report.offers,
                      (std::vector<std::string>{LevelReport::kGetMoreLives, LevelReport::kTimeIsUp}));
            EXPECT_EQ(report.offersTaken, (std::vector<OfferTaken>{{LevelReport::kGetMoreLives, Declined},
                                                                   {LevelReport::kTimeIsUp, Declined}}));
            EXPECT_GT(report.livesWaitSeconds, Lives().settings.secondsForNextLife - 120);
            EXPECT_LE(report.livesWaitSeconds, Lives().settings.secondsForNextLife);
        }
    }
    EXPECT_EQ(startsWithoutLife, 0);
    EXPECT_GE(clock.UtcNow().ToUnixSeconds() - clockAtStart, Lives().settings.secondsForNextLife);
    ExpectNoBotWarning();
}

// Answers the offer under test with one choice, at its first opening and as soon as that choice's
// button takes a press, and declines the others; or, without a choice, answers every offer as greedy
// does. It taps the hint button once when the offer under test is the hints offer, so that it opens.
// It keeps what the offer under test offered at each look until it was answered.
class OfferTestPolicy : public GreedyPolicy {
public:
    static constexpr const char* kHintButton = "Canvas/Board/HintBtn/Hint";

    OfferTestPolicy(std::string offer, std::optional<OfferChoice> forced)
        : _offer(std::move(offer)), _forced(forced) {}

    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                           const BoardSnapshot& board) override {
        if (offer.name != _offer || _answered) {
            return _forced ? BotPolicy::ChooseOffer(offer, board) : GreedyPolicy::ChooseOffer(offer, board);
        }
        looks.push_back(offer.choices);
        const auto choice = !_forced                 ? GreedyPolicy::ChooseOffer(offer, board)
                            : offer.Offers(*_forced) ? _forced
                                                     : std::nullopt;
        _answered = choice.has_value();
        return choice;
    }
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override {
        if (_offer == LevelReport::kGetMoreHints && !_hintTapped && board.hint && board.hint->takesPress) {
            _hintTapped = true;
            return std::string(kHintButton);
        }
        return GreedyPolicy::ChooseButton(board);
    }

    std::vector<std::vector<OfferChoice>> looks;

private:
    std::string _offer;
    std::optional<OfferChoice> _forced;
    bool _answered = false;
    bool _hintTapped = false;
};

// Sets up a returning player's level so that the offer opens in it (or before it, for lives): the
// countdown runs out, the tray fills with strangers, no life is left, the hint button is pressed with
// no hint left, or the level is completed (the stars' claim).
class LevelBotOfferFixture : public LevelBotTest {
protected:
    void MakeForOffer(const std::string& offer, std::unique_ptr<BotPolicy> policy, int coins, bool adReady,
                      int boughtSeconds = 30) {
        const std::string folder =
            "tt-bot-offer-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string name = folder;
        std::replace(name.begin(), name.end(), '/', '-');
        Make({}, std::move(policy),
             offer == LevelReport::kTimeIsUp
                 ? SmallLevelsWith(name, {{"timer.json", ShortClock(boughtSeconds)}})
                 : SmallLevels());
        if (!adReady) {
            WithoutAds();
        }
        SetCoins(coins);
        if (offer == LevelReport::kNoFreePlaces) {
            // With an ad the bot would open the extra place for the last one: the tray comes full. Else
            // the bot fills its last place itself, so it meets the offer as it opens.
            StartWithAFullTrayOfStrangers(adReady ? 6 : 5, true);
        } else {
            GoToTheLobbyAsAReturningPlayer();
        }
        if (offer == LevelReport::kGetMoreLives) {
            TakeAllLives();
        }
        if (offer == LevelReport::kGetMoreHints) {
            Hints().AddHintsCount(-Hints().hintsCount, true);
        }
        hintsBefore = Hints().hintsCount;
        // The stars the matches gathered, before the claim multiplies them.
        auto* stars = Scene().Find<game::stars::StarsFeature>();
        _starsGathered = stars->OnStarsSet.Subscribe([this, stars] {
            if (Levels().state == game::levels::EnumLevelState::Running) {
                starsGathered = stars->starsCount;
            }
        });
    }
    int Granted(const std::string& offer, OfferChoice choice) {
        const auto& s = Hints().settings;
        if (offer != LevelReport::kGetMoreHints) {
            return 0;
        }
        return choice == Ad ? s.additionalHintsForAds : choice == Coins ? s.additionalHintsForPurchase : 0;
    }

    int hintsBefore = 0;
    int starsGathered = 0;

private:
    engine::Subscription _starsGathered;
};

// Each of the game's offers, answered by each of its buttons through the pointer: the report records
// what became of the opening (coins the balance cannot pay send the player to the shop, from where
// the bot goes back to the level by the lobby's play button), and the game shows the answer.
struct OfferAnswerCase {
    const char* name;
    const char* offer;
    OfferChoice choice;  // the button clicked
    int coins;           // the balance before the level
    std::vector<OfferTaken> taken;
    LevelOutcome outcome;
    int coinsAfter;
};

void PrintTo(const OfferAnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBotOfferTest : public LevelBotOfferFixture,
                          public ::testing::WithParamInterface<OfferAnswerCase> {};

TEST_P(LevelBotOfferTest, TheBotAnswersTheOfferByItsButtonAndRecordsWhatBecameOfIt) {
    const OfferAnswerCase& c = GetParam();
    const std::string offer = c.offer;
    MakeForOffer(offer, std::make_unique<OfferTestPolicy>(offer, c.choice), c.coins, true);

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.levelId, 4);
    EXPECT_TRUE(report.WasMet(offer));
    EXPECT_EQ(report.offersTaken, c.taken);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.coins, c.coinsAfter);
    EXPECT_EQ(report.coinsSpent, c.coins - c.coinsAfter);
    EXPECT_EQ(Ads().rewardedWatchedTimes, c.choice == Ad ? 1 : 0);
    EXPECT_FALSE(bot->Runner().Environment().adNetwork.AdOnScreen());
    ExpectNoBotWarning();
    if (offer == LevelReport::kGetMoreLives) {
        // Lives bought or watched for start the level at once; else the bot waits for one.
        const bool granted = c.taken.front().choice == Ad || c.taken.front().choice == Coins;
        EXPECT_EQ(report.livesWaitSeconds > 0.0, !granted);
    }
    EXPECT_EQ(Hints().hintsCount, hintsBefore + Granted(offer, c.taken.front().choice) - report.hintsUsed);
}

const OfferTaken kClaimDeclined{LevelReport::kClaimStars, Declined};

INSTANTIATE_TEST_SUITE_P(
    Offers, LevelBotOfferTest,
    ::testing::Values(
        // The countdown runs out: seconds for an ad or coins, or the level is given up.
        OfferAnswerCase{"TimeIsUpAd",
                        LevelReport::kTimeIsUp,
                        Ad,
                        200,
                        {{LevelReport::kTimeIsUp, Ad}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"TimeIsUpCoins",
                        LevelReport::kTimeIsUp,
                        Coins,
                        200,
                        {{LevelReport::kTimeIsUp, Coins}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        100},
        OfferAnswerCase{"TimeIsUpShop",
                        LevelReport::kTimeIsUp,
                        Coins,
                        0,
                        {{LevelReport::kTimeIsUp, Shop}, {LevelReport::kTimeIsUp, Declined}},
                        LevelOutcome::LevelFailed,
                        0},
        OfferAnswerCase{"TimeIsUpClose",
                        LevelReport::kTimeIsUp,
                        Declined,
                        200,
                        {{LevelReport::kTimeIsUp, Declined}},
                        LevelOutcome::LevelFailed,
                        200},
        // The tray is full with no match: cleared for an ad or coins, or the level is given up.
        OfferAnswerCase{"NoFreePlacesAd",
                        LevelReport::kNoFreePlaces,
                        Ad,
                        200,
                        {{LevelReport::kNoFreePlaces, Ad}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"NoFreePlacesCoins",
                        LevelReport::kNoFreePlaces,
                        Coins,
                        200,
                        {{LevelReport::kNoFreePlaces, Coins}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        100},
        OfferAnswerCase{"NoFreePlacesShop",
                        LevelReport::kNoFreePlaces,
                        Coins,
                        0,
                        {{LevelReport::kNoFreePlaces, Shop}, {LevelReport::kNoFreePlaces, Declined}},
                        LevelOutcome::LevelFailed,
                        0},
        OfferAnswerCase{"NoFreePlacesNoThanks",
                        LevelReport::kNoFreePlaces,
                        Declined,
                        200,
                        {{LevelReport::kNoFreePlaces, Declined}},
                        LevelOutcome::LevelFailed,
                        200},
        // No life to start with: one for an ad, five for coins, or the wait on the clock.
        OfferAnswerCase{"GetMoreLivesAd",
                        LevelReport::kGetMoreLives,
                        Ad,
                        200,
                        {{LevelReport::kGetMoreLives, Ad}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"GetMoreLivesCoins",
                        LevelReport::kGetMoreLives,
                        Coins,
                        1000,
                        {{LevelReport::kGetMoreLives, Coins}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        100},
        OfferAnswerCase{"GetMoreLivesShop",
                        LevelReport::kGetMoreLives,
                        Coins,
                        200,
                        {{LevelReport::kGetMoreLives, Shop}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"GetMoreLivesClose",
                        LevelReport::kGetMoreLives,
                        Declined,
                        200,
                        {{LevelReport::kGetMoreLives, Declined}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        // The hint button tapped with no hint left: hints for an ad or coins, or nothing.
        OfferAnswerCase{"GetMoreHintsAd",
                        LevelReport::kGetMoreHints,
                        Ad,
                        200,
                        {{LevelReport::kGetMoreHints, Ad}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"GetMoreHintsCoins",
                        LevelReport::kGetMoreHints,
                        Coins,
                        200,
                        {{LevelReport::kGetMoreHints, Coins}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        0},
        OfferAnswerCase{"GetMoreHintsShop",
                        LevelReport::kGetMoreHints,
                        Coins,
                        100,
                        {{LevelReport::kGetMoreHints, Shop}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        100},
        OfferAnswerCase{"GetMoreHintsClose",
                        LevelReport::kGetMoreHints,
                        Declined,
                        200,
                        {{LevelReport::kGetMoreHints, Declined}, kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200},
        // A completed level's stars: multiplied for an ad, or claimed as they are.
        OfferAnswerCase{"ClaimStarsMultiplied",
                        LevelReport::kClaimStars,
                        Ad,
                        200,
                        {{LevelReport::kClaimStars, Ad}},
                        LevelOutcome::LevelComplete,
                        200},
        OfferAnswerCase{"ClaimStarsDeclined",
                        LevelReport::kClaimStars,
                        Declined,
                        200,
                        {kClaimDeclined},
                        LevelOutcome::LevelComplete,
                        200}),
    [](const ::testing::TestParamInfo<OfferAnswerCase>& testCase) {
        return std::string(testCase.param.name);
    });

// Greedy's own answer to each offer through the pointer: the ad when one is ready (at the roulette on
// its top multiplier), else coins that cover the price (more time only when the items left fit it),
// else no thanks, pressed once it takes the press. Without an ad the stars' claim does not open: the
// stars are claimed as they are; nor can the extra place be had when the bot fills the tray's last
// place itself.
struct GreedyOfferCase {
    const char* name;
    const char* offer;
    bool adReady;
    int coins;
    int boughtSeconds;
    std::vector<OfferTaken> taken;
    LevelOutcome outcome;
    int coinsAfter;
    bool declineFadesIn;  // the no-thanks button takes no press at first: greedy waited for it
};

void PrintTo(const GreedyOfferCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBotGreedyOfferTest : public LevelBotOfferFixture,
                                public ::testing::WithParamInterface<GreedyOfferCase> {};

TEST_P(LevelBotGreedyOfferTest, GreedyTakesTheAdElseCoinsThatCoverThePriceElseNoThanks) {
    const GreedyOfferCase& c = GetParam();
    const std::string offer = c.offer;
    auto owned = std::make_unique<OfferTestPolicy>(offer, std::nullopt);
    OfferTestPolicy& policy = *owned;
    MakeForOffer(offer, std::move(owned), c.coins, c.adReady, c.boughtSeconds);

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.levelId, 4);
    EXPECT_EQ(report.offersTaken, c.taken);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.coins, c.coinsAfter);
    EXPECT_EQ(report.coinsSpent, c.coins - c.coinsAfter);
    const int ads = static_cast<int>(
        std::count_if(c.taken.begin(), c.taken.end(), [](const OfferTaken& t) { return t.choice == Ad; }));
    EXPECT_EQ(Ads().rewardedWatchedTimes, ads);
    ExpectNoBotWarning();
    if (!c.taken.empty() && c.taken.front().offer == offer) {
        ASSERT_FALSE(policy.looks.empty());
        // The answer came at the last look, when its button took the press.
        const auto& answered = policy.looks.back();
        EXPECT_TRUE(std::find(answered.begin(), answered.end(), c.taken.front().choice) != answered.end());
        const auto& first = policy.looks.front();
        const bool declineAtFirst = std::find(first.begin(), first.end(), Declined) != first.end();
        if (c.taken.front().choice == Declined) {
            EXPECT_EQ(declineAtFirst, !c.declineFadesIn) << "no thanks fades in first";
            EXPECT_EQ(policy.looks.size() > 1, c.declineFadesIn) << "greedy waited for the fade";
        }
    }
    // The claim pays the stars gathered, times the roulette's top multiplier for its ad.
    if (report.outcome == LevelOutcome::LevelComplete) {
        const bool multiplied =
            std::find(report.offersTaken.begin(), report.offersTaken.end(),
                      OfferTaken{LevelReport::kClaimStars, Ad}) != report.offersTaken.end();
        EXPECT_GT(starsGathered, 0);
        EXPECT_EQ(report.stars, starsGathered * (multiplied ? 5 : 1));
    }
    const OfferChoice answer = c.taken.empty() ? Declined : c.taken.front().choice;
    EXPECT_EQ(Hints().hintsCount, hintsBefore + Granted(offer, answer) - report.hintsUsed);
}

const OfferTaken kClaimMultiplied{LevelReport::kClaimStars, Ad};

INSTANTIATE_TEST_SUITE_P(
    Offers, LevelBotGreedyOfferTest,
    ::testing::Values(
        GreedyOfferCase{"TimeIsUpAdReady",
                        LevelReport::kTimeIsUp,
                        true,
                        200,
                        30,
                        {{LevelReport::kTimeIsUp, Ad}, kClaimMultiplied},
                        LevelOutcome::LevelComplete,
                        200,
                        false},
        GreedyOfferCase{"TimeIsUpCoinsCover",
                        LevelReport::kTimeIsUp,
                        false,
                        200,
                        30,
                        {{LevelReport::kTimeIsUp, Coins}},
                        LevelOutcome::LevelComplete,
                        100,
                        false},
        GreedyOfferCase{"TimeIsUpCoinsShort",
                        LevelReport::kTimeIsUp,
                        false,
                        99,
                        30,
                        {{LevelReport::kTimeIsUp, Declined}},
                        LevelOutcome::LevelFailed,
                        99,
                        false},
        // Two seconds cannot take the items left at 0.4 s a tap.
        GreedyOfferCase{"TimeIsUpTooFewSecondsForTheItemsLeft",
                        LevelReport::kTimeIsUp,
                        false,
                        200,
                        2,
                        {{LevelReport::kTimeIsUp, Declined}},
                        LevelOutcome::LevelFailed,
                        200,
                        false},
        GreedyOfferCase{"NoFreePlacesAdReady",
                        LevelReport::kNoFreePlaces,
                        true,
                        200,
                        30,
                        {{LevelReport::kNoFreePlaces, Ad}, kClaimMultiplied},
                        LevelOutcome::LevelComplete,
                        200,
                        false},
        GreedyOfferCase{"NoFreePlacesCoinsCover",
                        LevelReport::kNoFreePlaces,
                        false,
                        100,
                        30,
                        {{LevelReport::kNoFreePlaces, Coins}, {LevelReport::kAdditionalPlace, Declined}},
                        LevelOutcome::LevelComplete,
                        0,
                        false},
        GreedyOfferCase{"NoFreePlacesCoinsShort",
                        LevelReport::kNoFreePlaces,
                        false,
                        99,
                        30,
                        {{LevelReport::kNoFreePlaces, Declined}, {LevelReport::kAdditionalPlace, Declined}},
                        LevelOutcome::LevelFailed,
                        99,
                        true},
        GreedyOfferCase{"GetMoreLivesAdReady",
                        LevelReport::kGetMoreLives,
                        true,
                        200,
                        30,
                        {{LevelReport::kGetMoreLives, Ad}, kClaimMultiplied},
                        LevelOutcome::LevelComplete,
                        200,
                        false},
        GreedyOfferCase{"GetMoreLivesCoinsCover",
                        LevelReport::kGetMoreLives,
                        false,
                        900,
                        30,
                        {{LevelReport::kGetMoreLives, Coins}},
                        LevelOutcome::LevelComplete,
                        0,
                        false},
        GreedyOfferCase{"GetMoreLivesCoinsShortWaitsForALife",
                        LevelReport::kGetMoreLives,
                        false,
                        899,
                        30,
                        {{LevelReport::kGetMoreLives, Declined}},
                        LevelOutcome::LevelComplete,
                        899,
                        false},
        GreedyOfferCase{"GetMoreHintsAdReady",
                        LevelReport::kGetMoreHints,
                        true,
                        200,
                        30,
                        {{LevelReport::kGetMoreHints, Ad}, kClaimMultiplied},
                        LevelOutcome::LevelComplete,
                        200,
                        false},
        GreedyOfferCase{"GetMoreHintsCoinsCover",
                        LevelReport::kGetMoreHints,
                        false,
                        200,
                        30,
                        {{LevelReport::kGetMoreHints, Coins}},
                        LevelOutcome::LevelComplete,
                        0,
                        false},
        GreedyOfferCase{"GetMoreHintsCoinsShort",
                        LevelReport::kGetMoreHints,
                        false,
                        199,
                        30,
                        {{LevelReport::kGetMoreHints, Declined}},
                        LevelOutcome::LevelComplete,
                        199,
                        false},
        GreedyOfferCase{"ClaimStarsAdReady",
                        LevelReport::kClaimStars,
                        true,
                        200,
                        30,
                        {kClaimMultiplied},
                        LevelOutcome::LevelComplete,
                        200,
                        false},
        GreedyOfferCase{"ClaimStarsWithoutAnAdClaimsAsTheyAre",
                        LevelReport::kClaimStars,
                        false,
                        200,
                        30,
                        {},
                        LevelOutcome::LevelComplete,
                        200,
                        false}),
    [](const ::testing::TestParamInfo<GreedyOfferCase>& testCase) {
        return std::string(testCase.param.name);
    });

TEST_F(LevelBotTest, GreedyCompletesTheFirstThreeSmallLevelsThroughThePointer) {
    Make();
    int matchesSeen = 0;
    auto watch = Items().OnLastMatchedItemsSet.Subscribe([&] { ++matchesSeen; });
    const int items[] = {9, 12, 18};
    int matchesReported = 0;
    for (int level = 0; level < 3; ++level) {
        const LevelReport report = bot->PlayLevel();
        EXPECT_EQ(report.outcome, LevelOutcome::LevelComplete) << "level " << level;
        EXPECT_EQ(report.levelId, level);
        EXPECT_EQ(report.levelLoopId, 0);
        EXPECT_EQ(report.startedBy, level == 0 ? LevelReport::kTutorial : LevelReport::kNextLevel);
        EXPECT_EQ(report.items, items[level]);
        EXPECT_EQ(report.matches, items[level] / 3);
        // Every item went in by a tap; a tap may miss (the heap moved), never place two.
        EXPECT_GE(report.taps, items[level]);
        EXPECT_LT(report.taps, items[level] + 5);
        EXPECT_EQ(report.completeLevelsCount, level + 1);
        // The tutorial's level gives no stars to claim; after the others greedy multiplies the claim
        // for an ad, and that belongs to the level it ended.
        if (level == 0) {
            EXPECT_TRUE(report.offers.empty());
            EXPECT_TRUE(report.offersTaken.empty());
            EXPECT_EQ(report.stars, 0);
        } else {
            EXPECT_EQ(report.offers, std::vector<std::string>{LevelReport::kClaimStars});
            EXPECT_EQ(report.offersTaken, (std::vector<OfferTaken>{{LevelReport::kClaimStars, Ad}}));
            EXPECT_GT(report.stars, 0);
            EXPECT_EQ(report.stars % 5, 0) << "the roulette stopped on x5";
        }
        // At least a tap interval per item, and the second between the last match and the end.
        EXPECT_GT(report.seconds, items[level] * 0.4 + 1.0);
        EXPECT_LT(report.seconds, 60.0);
        matchesReported += report.matches;
    }
    EXPECT_EQ(matchesSeen, matchesReported);
}

TEST_F(LevelBotTest, ASlowPaceStillTellsEachLevelFromTheNext) {
    // Taps further apart than the second between one level's end and the next one's start.
    BotSettings settings;
    settings.tapIntervalSeconds = 3.0;
    Make(settings, std::make_unique<GreedyPolicy>(settings.tapIntervalSeconds));
    for (int level = 0; level < 2; ++level) {
        const LevelReport report = bot->PlayLevel();
        EXPECT_EQ(report.outcome, LevelOutcome::LevelComplete) << "level " << level;
        EXPECT_EQ(report.levelId, level);
        EXPECT_EQ(report.matches * 3, report.items);
        // The first tap comes at once, each later one three seconds after the one before.
        EXPECT_GT(report.seconds, (report.items - 1) * 3.0);
    }
}

// A level cut short (a full tray with no match and no offer, or the bot's cap on game time) is
// restarted at the next call: through the pause's restart, which pays a life, or, in the tutorial's
// level, which has no pause, by closing and opening the game, whose tutorial starts the level anew.
struct CutShortCase {
    const char* name;
    bool tutorial;
    double capSeconds;  // 0: the bot's own cap; else a short one the level runs past
    LevelOutcome cutShort;
    const char* restartedBy;
};

void PrintTo(const CutShortCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBotCutShortTest : public LevelBotTest, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(LevelBotCutShortTest, TheNextCallRestartsTheLevelByThePauseOrARelaunch) {
    const CutShortCase& c = GetParam();
    BotSettings settings;
    if (c.capSeconds > 0.0) {
        settings.levelCapSeconds = c.capSeconds;
    }
    Make(settings);
    if (!c.tutorial) {
        GoToTheLobbyAsAReturningPlayer();
    }
    if (c.cutShort == LevelOutcome::Stuck) {
        // The tutorial's three groups fill its six places two by two.
        if (c.tutorial) {
            StartFullTray(3, false);
            StartFullTray(3, false);
        } else {
            StartFullTray(6, false);
        }
    }
    const int livesBefore = Lives().livesCount;
    const LevelReport cut = bot->PlayLevel();
    EXPECT_EQ(cut.outcome, c.cutShort);
    EXPECT_EQ(cut.taps, c.cutShort == LevelOutcome::Stuck ? 0 : cut.taps) << "a full tray takes no tap";
    EXPECT_EQ(cut.completeLevelsCount, c.tutorial ? 0 : 4);
    EXPECT_EQ(cut.livesLost, 0);
    if (c.cutShort == LevelOutcome::Stuck) {
        // Settling the heap, then about two seconds of a blocked tray.
        EXPECT_GE(cut.seconds, bot->Settings().stuckSeconds);
        EXPECT_LT(cut.seconds, 15.0);
    } else {
        EXPECT_NEAR(cut.seconds, c.capSeconds, 0.5);
        EXPECT_EQ(Levels().state, game::levels::EnumLevelState::Running) << "the cut level is left as it is";
    }

    const LevelReport next = bot->PlayLevel();
    EXPECT_EQ(next.startedBy, c.restartedBy);
    EXPECT_EQ(next.levelId, cut.levelId) << "the cut level counts as not finished";
    EXPECT_EQ(next.items, cut.items);
    // The pause's restart pays the cut level's life; a relaunch pays none.
    EXPECT_EQ(next.livesLost, c.restartedBy == std::string(LevelReport::kPauseRestart) ? 1 : 0);
    EXPECT_EQ(Lives().livesCount, livesBefore - next.livesLost);
    if (c.cutShort == LevelOutcome::Stuck) {
        EXPECT_EQ(next.outcome, LevelOutcome::LevelComplete) << "a new board, played to its end";
        EXPECT_EQ(next.matches * 3, next.items);
    } else {
        EXPECT_EQ(next.outcome, LevelOutcome::Timeout);
    }
    ExpectNoBotWarning();
}

INSTANTIATE_TEST_SUITE_P(
    CutShort, LevelBotCutShortTest,
    ::testing::Values(
        CutShortCase{"StuckInALevel", false, 0.0, LevelOutcome::Stuck, LevelReport::kPauseRestart},
        CutShortCase{"StuckInTheTutorial", true, 0.0, LevelOutcome::Stuck, LevelReport::kRelaunch},
        CutShortCase{"PastTheCapInALevel", false, 3.0, LevelOutcome::Timeout, LevelReport::kPauseRestart},
        CutShortCase{"PastTheCapInTheTutorial", true, 3.0, LevelOutcome::Timeout, LevelReport::kRelaunch}),
    [](const ::testing::TestParamInfo<CutShortCase>& testCase) { return std::string(testCase.param.name); });

// Never answers an offer: with no life, the offer of lives it opened stays open over the start button.
class NeverAnsweringPolicy : public GreedyPolicy {
public:
    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer&, const BoardSnapshot&) override {
        return std::nullopt;
    }
};

TEST_F(LevelBotTest, ALevelThatNeverStartsIsReportedAsNotStartedWithALogLine) {
    BotSettings settings;
    settings.levelStartWaitSeconds = 5.0;
    Make(settings, std::make_unique<NeverAnsweringPolicy>());
    GoToTheLobbyAsAReturningPlayer();
    TakeAllLives();
    int starts = 0;
    auto watch = Levels().OnLevelStateSet.Subscribe(
        [&] { starts += Levels().state == game::levels::EnumLevelState::Running ? 1 : 0; });

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(starts, 0) << "the bot starts no level itself";
    EXPECT_EQ(report.outcome, LevelOutcome::NotStarted);
    EXPECT_EQ(report.startedBy, LevelReport::kUnknown);
    EXPECT_EQ(report.seconds, 0.0);
    EXPECT_EQ(report.timeLeft, std::nullopt);
    EXPECT_EQ(report.offers, std::vector<std::string>{LevelReport::kGetMoreLives});
    const auto& lines = bot->Runner().LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Error &&
               line.text.starts_with("Bot: no level started within 5 s");
    }));
}

// Greedy on the board; at its third look it shows the test's pop-up, which it then closes by its
// button as soon as it sees it among the offers.
class OfferClosingPolicy : public GreedyPolicy {
public:
    std::optional<BoardSnapshot::Candidate> ChooseItem(const BoardSnapshot& board) override {
        if (++looks == 3) {
            offer->Show();
        }
        return GreedyPolicy::ChooseItem(board);
    }
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override {
        if (board.offers.empty()) {
            return std::nullopt;
        }
        offersSeen = board.offers;
        return std::string("Canvas/TestOffer/CloseBtn");
    }

    engine::View* offer = nullptr;
    int looks = 0;
    std::vector<std::string> offersSeen;
};

TEST_F(LevelBotTest, AViewShownDuringTheLevelIsAnOfferThePolicyCanClickAway) {
    auto owned = std::make_unique<OfferClosingPolicy>();
    OfferClosingPolicy& policy = *owned;
    Make({}, std::move(owned));
    auto& scene = bot->Session().Scene();
    auto& offerObject = scene.CreateObject("TestOffer", scene.FindObject("Canvas"));
    auto& offer = offerObject.AddComponent<engine::View>();
    // A button as the layout makes one: a rect on the canvas with an image the pointer hits.
    auto& closeObject = scene.CreateObject("CloseBtn", &offerObject);
    auto& rect = closeObject.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.5f);
    rect.sizeDelta = glm::vec2(300.0f, 120.0f);
    closeObject.AddComponent<engine::Image>();
    auto& close = closeObject.AddComponent<engine::Button>();
    int clicks = 0;
    auto onClick = close.OnClick.Subscribe([&] {
        ++clicks;
        offer.Hide();
    });
    offer.Hide();
    policy.offer = &offer;

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.offers, (std::vector<std::string>{"Canvas/TestOffer"}));
    EXPECT_EQ(policy.offersSeen, (std::vector<std::string>{"Canvas/TestOffer"}));
    EXPECT_EQ(clicks, 1) << "one click on the button closed it";
    EXPECT_EQ(report.outcome, LevelOutcome::LevelComplete) << "the level goes on after the offer";
}

// A player the consent rules apply to is asked at the launch; the no-internet popup comes over it.
// The bot closes the popup, then accepts, and plays on: neither is an offer of the level's.
TEST_F(LevelBotTest, TheBotClosesTheNoInternetPopupAcceptsTheConsentAndSaysSo) {
    Make();
    auto& network = bot->Runner().Environment().adNetwork;
    network.SetConsentDialogApplies(true);
    bot->Session().Relaunch();
    bot->Session().RunLoader();
    bot->Session().StepSeconds(1.0f);  // the view waits for the loader to fade out
    const auto shown = [this](const char* path) {
        const auto* object = Scene().FindObject(path);
        return object && object->GetComponent<engine::View>()->IsShown();
    };
    ASSERT_TRUE(shown("Canvas/GdprView"));
    Scene().Find<game::connectivity::InternetConnectionFeature>()->ShowPopup();

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.prompts,
              (std::vector<LevelReport::PromptAnswer>{{"NoInternet", "closed"}, {"Consent", "accepted"}}));
    EXPECT_TRUE(report.offers.empty()) << report.offers.front();
    EXPECT_EQ(report.outcome, LevelOutcome::LevelComplete);
    EXPECT_TRUE(network.HasUserConsent());
    EXPECT_EQ(network.ConsentRecordings(), 1);
    EXPECT_FALSE(shown("Canvas/GdprView"));
    EXPECT_EQ(report.ToJson()["prompts"],
              nlohmann::ordered_json::parse(R"([{"prompt":"NoInternet","answer":"closed"},)"
                                            R"({"prompt":"Consent","answer":"accepted"}])"));
}

}  // namespace
}  // namespace app::testing
