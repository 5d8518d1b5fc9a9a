#include "app/bot/LevelBot.h"

#include "app/bot/BotTestData.h"
#include "app/bot/GreedyPolicy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/hints/HintsFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using game::items::EnumItemState;

class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void Make(BotSettings settings = {}, std::unique_ptr<BotPolicy> policy = std::make_unique<GreedyPolicy>(),
              EnvironmentOptions environment = SmallLevels()) {
        bot = std::make_unique<LevelBot>(environment, settings, std::move(policy));
    }
    game::levels::LevelsFeature& Levels() {
        return *bot->Session().Scene().Find<game::levels::LevelsFeature>();
    }
    game::items::ItemsFeature& Items() { return *bot->Session().Scene().Find<game::items::ItemsFeature>(); }
    // A returning player in the lobby, before the second cycled level (six groups of three): the
    // first level's tutorial ends there.
    void GoToTheLobbyAsAReturningPlayer() {
        Levels().completeLevelsCount = 4;
        Levels().SetLevelState(game::levels::EnumLevelState::Lobby);
    }
    // That level, with one item of every group sent to the tray as a hint would: the tray is full and
    // nothing can match. Unless `offerShows`, the tray-full offer stays away, so the bot meets a tray
    // that is really stuck.
    void StartWithAFullTrayOfStrangers(int strangers = 6, bool offerShows = false) {
        if (!offerShows) {
            Levels().settings.noFreePlacesViewShowAtItemPlacedDelay = 1000.0f;
        }
        GoToTheLobbyAsAReturningPlayer();
        Levels().StartClassic();
        for (int group = 0; group < strangers; ++group) {
            for (auto* item : Items().items) {
                if (item->groupId == group && item->state == EnumItemState::None) {
                    Items().SetItemState(item, EnumItemState::Placed);
                    break;
                }
            }
        }
    }

    std::unique_ptr<LevelBot> bot;
};

// One place left and nothing to complete: greedy clicks the extra place button, waits out the
// rewarded ad's countdown and closes it by its close button; the random policy never asks. A level
// the extra place lets greedy complete ends on the stars' claim, which it declines.
struct ExtraPlaceAdCase {
    const char* name;
    BotPolicyKind policy;
    bool displayFails;
    std::vector<std::string> offers;
    std::vector<OfferTaken> taken;
    int placesOpened;
};

void PrintTo(const ExtraPlaceAdCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelBotExtraPlaceTest : public LevelBotTest, public ::testing::WithParamInterface<ExtraPlaceAdCase> {};

TEST_P(LevelBotExtraPlaceTest, TheAdForTheExtraPlaceIsWatchedToTheEndAndClosedByItsButton) {
    const ExtraPlaceAdCase& c = GetParam();
    Make({}, BotPolicy::Make(c.policy, 1));
    auto& network = bot->Runner().Environment().adNetwork;
    network.Faults().displayFails = c.displayFails;
    int opened = 0;
    auto watchOpen = Levels().OnAdditionalPlaceOpened.Subscribe([&] { ++opened; });
    auto& ads = *bot->Session().Scene().Find<game::ads::AdsFeature>();
    StartWithAFullTrayOfStrangers(5);
    bot->Runner().Settle();
    ASSERT_TRUE(bot->Observe().ExtraPlaceWanted()) << "one place left, no match in reach, the button shown";

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.offers, c.offers);
    EXPECT_EQ(report.offersTaken, c.taken);
    EXPECT_EQ(opened, c.placesOpened);
    EXPECT_EQ(ads.rewardedWatchedTimes, c.placesOpened);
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
                                       {{LevelReport::kAdditionalPlace, OfferChoice::Ad},
                                        {LevelReport::kClaimStars, OfferChoice::Declined}},
                                       1},
                      ExtraPlaceAdCase{"AnAdThatFailsIsNotAskedForAgainAndAgain",
                                       BotPolicyKind::Greedy,
                                       true,
                                       {LevelReport::kAdditionalPlace},
                                       {{LevelReport::kAdditionalPlace, OfferChoice::Ad}},
                                       0},
                      ExtraPlaceAdCase{"RandomDeclines",
                                       BotPolicyKind::Random,
                                       false,
                                       {LevelReport::kAdditionalPlace},
                                       {{LevelReport::kAdditionalPlace, OfferChoice::Declined}},
                                       0}),
    [](const ::testing::TestParamInfo<ExtraPlaceAdCase>& testCase) {
        return std::string(testCase.param.name);
    });

// The small levels with a countdown far too short for them: every level runs out of time.
EnvironmentOptions SmallLevelsOnAShortClock(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EnvironmentOptions env = SmallLevels();
    std::filesystem::copy_file(*env.dataDir / "levels.json", dir / "levels.json");
    std::ofstream(dir / "timer.json")
        << R"({"additionalTimeAmountFromAd": 30, "additionalTimeAmountFromPurchase": 30,
        "additionalTimeCost": 100, "delayBeforeStartTimer": 1.0, "secondsPerItemPair": 0.5})";
    env.dataDir = dir;
    return env;
}

TEST_F(LevelBotTest, TimedOutLevelsCostLivesAndWithNoneLeftTheBotWaitsOnTheWallClock) {
    const auto dir = std::filesystem::temp_directory_path() / "tt-bot-short-clock";
    Make({}, std::make_unique<GreedyPolicy>(), SmallLevelsOnAShortClock(dir));
    auto& lives = *bot->Session().Scene().Find<game::wallet::LivesFeature>();
    auto& clock = bot->Session().Runtime().clock;
    const double clockAtStart = clock.UtcNow().ToUnixSeconds();
    int startsWithoutLife = 0;
    auto watch = Levels().OnLevelStateSet.Subscribe([&] {
        if (Levels().state == game::levels::EnumLevelState::Running && !lives.CanPlay()) {
            ++startsWithoutLife;
        }
    });

    // A new player's first level is the tutorial's, which runs no countdown.
    const LevelReport tutorial = bot->PlayLevel();
    ASSERT_EQ(tutorial.outcome, LevelOutcome::LevelComplete);
    EXPECT_EQ(tutorial.timerSecondsAtStart, 0);
    EXPECT_EQ(tutorial.timeLeft, std::nullopt);

    const int maxLives = lives.settings.maxLives;
    for (int level = 0; level <= maxLives; ++level) {
        const LevelReport report = bot->PlayLevel();
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(report.outcome, LevelOutcome::LevelFailed);
        EXPECT_EQ(report.levelId, 1) << "no level after the tutorial's was finished";
        EXPECT_EQ(report.timerSecondsAtStart, 3) << "0.5 s a pair of 12 items";
        EXPECT_EQ(report.timeLeft, 0);
        EXPECT_EQ(report.offers, std::vector<std::string>{LevelReport::kTimeIsUp});
        EXPECT_EQ(report.offersTaken,
                  (std::vector<OfferTaken>{{LevelReport::kTimeIsUp, OfferChoice::Declined}}));
        // Each time-out pays a life; the last one waited for a life, which it then lost.
        EXPECT_EQ(report.lives, level < maxLives ? maxLives - 1 - level : 0);
        if (level < maxLives) {
            EXPECT_EQ(report.livesWaitSeconds, 0.0);
        } else {
            // The first lost life began the wait; the levels since took a few seconds of it.
            EXPECT_GT(report.livesWaitSeconds, lives.settings.secondsForNextLife - 120);
            EXPECT_LE(report.livesWaitSeconds, lives.settings.secondsForNextLife);
        }
    }
    EXPECT_EQ(startsWithoutLife, 0);
    EXPECT_GE(clock.UtcNow().ToUnixSeconds() - clockAtStart, lives.settings.secondsForNextLife);
    bot.reset();
    std::filesystem::remove_all(dir);
}

// Answers the offer under test with one choice, at its first opening and as soon as that choice's
// button takes a press; everything else as greedy does. It asks for lives when it has none, and taps
// the hint button once, so that those offers open.
class AnsweringPolicy : public GreedyPolicy {
public:
    static constexpr const char* kHintButton = "Canvas/Board/HintBtn/Hint";

    AnsweringPolicy(std::string offer, OfferChoice choice) : _offer(std::move(offer)), _choice(choice) {}

    std::optional<OfferChoice> ChooseOffer(const BoardSnapshot::OpenOffer& offer,
                                           const BoardSnapshot& board) override {
        if (offer.name != _offer || _answered) {
            return GreedyPolicy::ChooseOffer(offer, board);
        }
        if (!offer.Offers(_choice)) {
            return std::nullopt;
        }
        _answered = true;
        return _choice;
    }
    bool AsksForLives(const BoardSnapshot&) override { return _offer == LevelReport::kGetMoreLives; }
    std::optional<std::string> ChooseButton(const BoardSnapshot& board) override {
        const bool hintReady = std::any_of(board.buttons.begin(), board.buttons.end(), [](const auto& b) {
            return b.path == kHintButton && b.interactable;
        });
        if (_offer == LevelReport::kGetMoreHints && !_hintTapped && hintReady) {
            _hintTapped = true;
            return std::string(kHintButton);
        }
        return GreedyPolicy::ChooseButton(board);
    }

private:
    std::string _offer;
    OfferChoice _choice;
    bool _answered = false;
    bool _hintTapped = false;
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

class LevelBotOfferTest : public LevelBotTest, public ::testing::WithParamInterface<OfferAnswerCase> {};

TEST_P(LevelBotOfferTest, TheBotAnswersTheOfferByItsButtonAndRecordsWhatBecameOfIt) {
    const OfferAnswerCase& c = GetParam();
    const std::string offer = c.offer;
    const auto dir = std::filesystem::temp_directory_path() / ("tt-bot-offer-" + std::string(c.name));
    Make({}, std::make_unique<AnsweringPolicy>(offer, c.choice),
         offer == LevelReport::kTimeIsUp ? SmallLevelsOnAShortClock(dir) : SmallLevels());
    auto& scene = bot->Session().Scene();
    auto& coins = *scene.Find<game::wallet::CoinsFeature>();
    auto& lives = *scene.Find<game::wallet::LivesFeature>();
    auto& hints = *scene.Find<game::hints::HintsFeature>();
    auto& ads = *scene.Find<game::ads::AdsFeature>();
    ASSERT_TRUE(coins.AddCoins(c.coins - coins.coins, true, game::wallet::EnumCoinsItem::Console));
    if (offer == LevelReport::kNoFreePlaces) {
        StartWithAFullTrayOfStrangers(6, true);
    } else {
        GoToTheLobbyAsAReturningPlayer();
    }
    if (offer == LevelReport::kGetMoreLives) {
        lives.OnChangeAmount.Raise(-lives.livesCount);
        lives.OnChangeVisibleAmount.Raise(-lives.livesCount);
        ASSERT_FALSE(lives.CanPlay());
    }
    if (offer == LevelReport::kGetMoreHints) {
        hints.AddHintsCount(-hints.hintsCount, true);
    }
    const int hintsBefore = hints.hintsCount;

    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.levelId, 4);
    EXPECT_TRUE(report.WasMet(offer));
    EXPECT_EQ(report.offersTaken, c.taken);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.coins, c.coinsAfter);
    EXPECT_EQ(ads.rewardedWatchedTimes, c.choice == OfferChoice::Ad ? 1 : 0);
    EXPECT_FALSE(bot->Runner().Environment().adNetwork.AdOnScreen());
    // Every answer and every start went through a button: the bot never had to start a level itself.
    for (const engine::LogLine& line : bot->Runner().LogLines()) {
        EXPECT_FALSE(line.level >= engine::LogLevel::Warning && line.text.starts_with("Bot:")) << line.text;
    }
    if (offer == LevelReport::kGetMoreLives) {
        // Lives bought or watched for start the level at once; else the bot waits for one.
        const bool granted =
            c.taken.front().choice == OfferChoice::Ad || c.taken.front().choice == OfferChoice::Coins;
        EXPECT_EQ(report.livesWaitSeconds > 0.0, !granted);
    }
    if (offer == LevelReport::kGetMoreHints) {
        const int granted = c.taken.front().choice == OfferChoice::Ad ? hints.settings.additionalHintsForAds
                            : c.taken.front().choice == OfferChoice::Coins
                                ? hints.settings.additionalHintsForPurchase
                                : 0;
        EXPECT_EQ(hints.hintsCount, hintsBefore + granted);
    }
    bot.reset();
    std::filesystem::remove_all(dir);
}

using enum OfferChoice;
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
        EXPECT_EQ(report.items, items[level]);
        EXPECT_EQ(report.matches, items[level] / 3);
        // Every item went in by a tap; a tap may miss (the heap moved), never place two.
        EXPECT_GE(report.taps, items[level]);
        EXPECT_LT(report.taps, items[level] + 5);
        EXPECT_EQ(report.completeLevelsCount, level + 1);
        // The tutorial's level gives no stars to claim; after the others greedy declines the claim
        // once its button takes a press, and that belongs to the level it ended.
        if (level == 0) {
            EXPECT_TRUE(report.offers.empty());
            EXPECT_TRUE(report.offersTaken.empty());
        } else {
            EXPECT_EQ(report.offers, std::vector<std::string>{LevelReport::kClaimStars});
            EXPECT_EQ(report.offersTaken,
                      (std::vector<OfferTaken>{{LevelReport::kClaimStars, OfferChoice::Declined}}));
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
    Make(settings);
    for (int level = 0; level < 2; ++level) {
        const LevelReport report = bot->PlayLevel();
        EXPECT_EQ(report.outcome, LevelOutcome::LevelComplete) << "level " << level;
        EXPECT_EQ(report.levelId, level);
        EXPECT_EQ(report.matches * 3, report.items);
        // The first tap comes at once, each later one three seconds after the one before.
        EXPECT_GT(report.seconds, (report.items - 1) * 3.0);
    }
}

TEST_F(LevelBotTest, AFullTrayWithNoMatchIsStuckWithinSecondsAndTheNextLevelStartsAnew) {
    Make();
    StartWithAFullTrayOfStrangers();
    const LevelReport stuck = bot->PlayLevel();
    EXPECT_EQ(stuck.outcome, LevelOutcome::Stuck);
    EXPECT_EQ(stuck.levelId, 4);
    EXPECT_EQ(stuck.items, 18);
    EXPECT_EQ(stuck.taps, 0) << "a full tray takes no tap";
    EXPECT_EQ(stuck.matches, 0);
    EXPECT_EQ(stuck.completeLevelsCount, 4);
    // Settling the heap, then about two seconds of a blocked tray.
    EXPECT_GE(stuck.seconds, bot->Settings().stuckSeconds);
    EXPECT_LT(stuck.seconds, 15.0);

    int boards = 0;
    auto watch = Items().OnItemsSet.Subscribe([&] { ++boards; });
    const LevelReport next = bot->PlayLevel();
    EXPECT_EQ(boards, 1) << "the next level is a new board";
    EXPECT_EQ(next.levelId, 4) << "the stuck level counts as not finished";
    EXPECT_GT(next.matches, 0);
}

TEST_F(LevelBotTest, ALevelPastTheCapIsATimeoutAndTheNextOneStartsAnew) {
    BotSettings settings;
    settings.levelCapSeconds = 3.0;
    Make(settings);
    const LevelReport report = bot->PlayLevel();
    EXPECT_EQ(report.outcome, LevelOutcome::Timeout);
    EXPECT_NEAR(report.seconds, 3.0, 0.5);
    EXPECT_EQ(report.completeLevelsCount, 0);
    EXPECT_EQ(Levels().state, game::levels::EnumLevelState::Running) << "the cut level is left as it is";

    int boards = 0;
    auto watch = Items().OnItemsSet.Subscribe([&] { ++boards; });
    const LevelReport next = bot->PlayLevel();
    EXPECT_EQ(boards, 1) << "the next level is a new board";
    EXPECT_EQ(next.levelId, 0);
    EXPECT_EQ(next.outcome, LevelOutcome::Timeout);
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

}  // namespace
}  // namespace app::testing
