/*
 * Checks how the casual policy picks items, answers offers and paces its taps. The board tests
 * drive a real LevelBot on the small levels: they enter a level through the lobby button, lay
 * items out by hand and pass the observed snapshot to the policy. The offer, roulette and pace
 * tests need no scene and hand the policy snapshots built in place. The policy keeps state between
 * calls, such as the ads taken in the level and a press on its way, so the order of calls within a
 * test matters.
 */
#include "app/bot/CasualPolicy.h"

#include "app/bot/BotTestData.h"
#include "app/bot/LevelBot.h"
#include "app/bot/LevelReport.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiInputSystem.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace app::testing {
namespace {

using game::items::EnumItemState;
using Candidate = BoardSnapshot::Candidate;
constexpr const char* kCasualPlayButton = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn";

// Leaves the other settings at their defaults, so a test that varies the rate varies nothing else.
CasualSettings WithWorseTaps(double rate) {
    CasualSettings settings;
    settings.worseTapRate = rate;
    return settings;
}

// The casual policy on the real scene: a level of the small test data at rest.
class CasualOnTheBoardTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        // The bot goes first, while console logging is still off, so nothing its teardown logs
        // reaches the test output.
        bot.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    // The seed here is the game's; a policy that draws at random is given its own seed by the
    // caller.
    std::unique_ptr<LevelBot> MakeBot(std::unique_ptr<BotPolicy> policy, uint64_t seed = 1) {
        return std::make_unique<LevelBot>(SmallLevels(seed), BotSettings{}, std::move(policy));
    }
    // Starts the level after `completed` finished ones from the lobby's play button; the heap rests.
    void StartLevel(LevelBot& on, int completed) {
        // The count is set before the lobby state and the click, since it decides which level the
        // button starts. A failed ASSERT in this helper leaves the helper alone, and the calling
        // test runs on.
        auto& levels = *on.Session().Scene().Find<game::levels::LevelsFeature>();
        levels.completeLevelsCount = completed;
        levels.SetLevelState(game::levels::EnumLevelState::Lobby);
        ASSERT_TRUE(engine::UiInputSystem::ClickPath(on.Session().Scene(), kCasualPlayButton));
        on.Session().StepSeconds(3.0f);
        on.Runner().Settle();
    }
    game::items::ItemsFeature& Items() { return *bot->Session().Scene().Find<game::items::ItemsFeature>(); }
    // Gives null when no item on the board has the id.
    game::items::ItemRefs* Item(int id) {
        for (auto* item : Items().items) {
            if (item->itemId == id) {
                return item;
            }
        }
        return nullptr;
    }
    // Two other free items of the group go to the tray, the way a hint sends them; all lands.
    void PutTwoOfGroupInTray(int group, int except) {
        // Sends fewer than two when the group has fewer free items, without failing; a test that
        // depends on the pair has to check the tray itself.
        int sent = 0;
        for (auto* item : Items().items) {
            if (sent < 2 && item->groupId == group && item->itemId != except &&
                item->state == EnumItemState::None) {
                Items().SetItemState(item, EnumItemState::Placed);
                ++sent;
            }
        }
        bot->Session().StepSeconds(1.0f);
        bot->Runner().Settle();
    }

    std::unique_ptr<LevelBot> bot;
};

TEST_F(CasualOnTheBoardTest, AnItemWhoseTopIsCoveredIsNeverTappedEvenWhenItWouldCompleteAMatch) {
    bot = MakeBot(std::make_unique<CasualPolicy>(1, CasualSettings{}));
    StartLevel(*bot, 2);  // 18 items of six groups
    // Two of one group to the tray; a third of it laid in the open, and an item of another group held
    // over it, between it and the camera, a little to the side: its middle is covered, an edge shows.
    game::items::ItemRefs* under = nullptr;
    // The first item of group 0 becomes the covered one and the first item of another group the
    // cover.
    game::items::ItemRefs* over = nullptr;
    for (auto* item : Items().items) {
        if (!under && item->groupId == 0) {
            under = item;
        } else if (!over && item->groupId != 0) {
            over = item;
        }
    }
    ASSERT_TRUE(under && over);
    // The id is passed so that the item to be covered stays out of the tray and would be the third
    // of its group.
    PutTwoOfGroupInTray(0, under->itemId);
    const glm::vec3 spot(0.0f, 0.4f, 1.2f);
    // Unit vector from the spot to the camera's place. The cover goes 1.5 units along it and 0.15
    // to the side, which hides the middle of the lower item but leaves an edge for the finger.
    const glm::vec3 towardCamera = glm::normalize(glm::vec3(0.0f, 15.5f, 8.5f) - spot);
    under->body->Teleport(spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A kinematic body is not pulled down by gravity, so the cover stays in the line of sight
    // instead of dropping onto the item.
    over->body->SetKinematic(true);
    over->body->Teleport(spot + towardCamera * 1.5f + glm::vec3(0.15f, 0.0f, 0.0f),
                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Two frames bring the new places into the scene while giving the lower item, which is still
    // free to move, little time to shift.
    bot->Session().StepFrames(2);
    const BoardSnapshot laid = bot->Observe();
    const auto found = std::find_if(laid.candidates.begin(), laid.candidates.end(),
                                    [&](const Candidate& c) { return c.itemId == under->itemId; });
    // Filled when the item is still a candidate, so a finger can reach it, but its top is hidden.
    // An item buried completely would be missing from the candidates and would prove nothing about
    // the policy's restraint.
    std::optional<Candidate> covered;
    if (found != laid.candidates.end() && !found->topVisible) {
        covered = *found;
    }
    ASSERT_TRUE(covered) << "no laid-out board left a covered item within reach";
    // Covered indeed: the camera's ray through its middle meets another item first.
    auto* item = Item(covered->itemId);
    const auto middle = bot->Session().ScreenPointOf(*item);
    ASSERT_TRUE(middle);
    EXPECT_NE(bot->Session().ItemAt(*middle), item);

    const BoardSnapshot board = bot->Observe();
    // Greedy is the control: it picks from a group with two in the tray, so the board does offer a
    // match that the casual policy has to pass up when it is the covered item.
    GreedyPolicy greedy;
    const auto greedyTap = greedy.ChooseItem(board);
    ASSERT_TRUE(greedyTap);
    EXPECT_EQ(board.InTray(greedyTap->groupId), 2) << "greedy completes the match with what it reaches";
    // The rates run from no worse taps to nothing but worse taps, and 50 looks at each give the
    // random draws many chances to land on the covered item. The fixed seed makes a failure
    // repeatable.
    for (double rate : {0.0, 0.5, 1.0}) {
        CasualPolicy casual(7, WithWorseTaps(rate));
        for (int look = 0; look < 50; ++look) {
            const auto tap = casual.ChooseItem(board);
            ASSERT_TRUE(tap);
            EXPECT_NE(tap->itemId, covered->itemId) << "at worse-tap rate " << rate;
            EXPECT_TRUE(tap->topVisible);
        }
    }
}

// A seed's board is the game's: the policy's draws come from its own generator.
TEST_F(CasualOnTheBoardTest, TheSameSeedLaysTheSameBoardUnderGreedyAndCasual) {
    // Plays a whole level before laying out the next one, so a draw taken from the game's
    // generator during play would shift the second board. The lambda returns a value, so it can
    // use EXPECT but not ASSERT, which needs a void function.
    const auto boardAfterFirstLevel = [this](std::unique_ptr<BotPolicy> policy) {
        auto played = MakeBot(std::move(policy), 5);
        const LevelReport first = played->PlayLevel();
        EXPECT_EQ(first.outcome, LevelOutcome::LevelComplete);
        // The bot is local to the lambda, which is why StartLevel takes the bot as an argument
        // instead of using the fixture's.
        StartLevel(*played, 2);
        std::vector<std::tuple<int, int, float, float, float>> board;
        for (const auto* item : played->Session().Scene().Find<game::items::ItemsFeature>()->items) {
            const glm::vec3 at = item->gameObject().transform().Position();
            board.emplace_back(item->itemId, item->groupId, at.x, at.y, at.z);
        }
        return board;
    };
    const auto greedy = boardAfterFirstLevel(std::make_unique<GreedyPolicy>());
    const auto casual = boardAfterFirstLevel(std::make_unique<CasualPolicy>(5, WithWorseTaps(0.5)));
    // The size check keeps two empty boards from passing as equal. Positions are then compared
    // exactly, without a tolerance.
    ASSERT_EQ(greedy.size(), 18u);
    EXPECT_EQ(greedy, casual);
}

// The casual answer to an offer, on hand-made looks at it.
struct CasualOfferCase {
    const char* name;
    const char* offer;
    std::vector<OfferChoice> choices;
    // Empty when the offer shows no price; the policy must then not buy, however many coins there
    // are.
    std::optional<int> price;
    int coins;
    int adsBefore;  // ads already watched in the level
    // Empty when the policy should give no answer yet and look again later.
    std::optional<OfferChoice> expected;
};

void PrintTo(const CasualOfferCase& c, std::ostream* out) {
    *out << c.name;
}

class CasualOfferRulesTest : public ::testing::TestWithParam<CasualOfferCase> {};

TEST_P(CasualOfferRulesTest, AnAdWhileTheLevelsAllowanceLastsElseCoinsUnderItsShareElseNoThanks) {
    const CasualOfferCase& c = GetParam();
    // Both limits are set here, so the cases hold whatever the defaults are.
    CasualSettings settings;
    settings.adsPerLevel = 2;
    settings.coinsShareForPrice = 0.5;
    CasualPolicy casual(1, settings);
    BoardSnapshot board;
    board.coins = c.coins;
    board.coinsShown = c.coins;
    BoardSnapshot::OpenOffer ad;
    // The earlier ads are taken on a different offer from the one under test, which shows that one
    // allowance covers the offers of a level together.
    ad.name = LevelReport::kNoFreePlaces;
    ad.choices = {OfferChoice::Ad};
    for (int i = 0; i < c.adsBefore; ++i) {
        ASSERT_EQ(casual.ChooseOffer(ad, board), OfferChoice::Ad);
    }
    BoardSnapshot::OpenOffer offer;
    offer.name = c.offer;
    offer.choices = c.choices;
    offer.price = c.price;
    EXPECT_EQ(casual.ChooseOffer(offer, board), c.expected);
}

using enum OfferChoice;
constexpr const char* kCasualTime = LevelReport::kTimeIsUp;
constexpr const char* kCasualLives = LevelReport::kGetMoreLives;

// With a share of 0.5, a price of 100 is paid out of 200 coins, exactly half, but not out of 199,
// where half is 99.5. In the last case 100 of 100 coins is over the share and no refusal can be
// pressed yet, so the policy waits.
INSTANTIATE_TEST_SUITE_P(
    Offers, CasualOfferRulesTest,
    ::testing::Values(
        CasualOfferCase{"TheFirstAdOfTheLevel", kCasualTime, {Ad, Coins, Declined}, 100, 1000, 0, Ad},
        CasualOfferCase{"TheLastAdTheLevelAllows", kCasualTime, {Ad, Coins, Declined}, 100, 1000, 1, Ad},
        CasualOfferCase{
            "PastTheAllowanceCoinsUnderTheShare", kCasualTime, {Ad, Coins, Declined}, 100, 200, 2, Coins},
        CasualOfferCase{
            "APriceOverTheShareIsDeclined", kCasualTime, {Coins, Declined}, 100, 199, 0, Declined},
        CasualOfferCase{"CoinsTooFewAreDeclined", kCasualLives, {Coins, Declined}, 300, 100, 0, Declined},
        CasualOfferCase{"NoPriceShownNoPurchase", kCasualLives, {Coins, Declined}, {}, 1000, 0, Declined},
        CasualOfferCase{"NothingToAnswerYetItWaits", kCasualTime, {Coins}, 100, 100, 2, {}}));

TEST(CasualOfferRulesTest, TheAllowanceIsPerLevel) {
    CasualSettings settings;
    settings.adsPerLevel = 1;
    CasualPolicy casual(1, settings);
    BoardSnapshot board;
    BoardSnapshot::OpenOffer ad;
    ad.name = LevelReport::kTimeIsUp;
    ad.choices = {Ad, Declined};
    EXPECT_EQ(casual.ChooseOffer(ad, board), Ad);
    EXPECT_EQ(casual.ChooseOffer(ad, board), Declined);
    // This call gives the allowance back. Without it the single ad stays spent and the next offer
    // is declined like the one before.
    casual.OnLevelStarted();
    EXPECT_EQ(casual.ChooseOffer(ad, board), Ad);
}

TEST(CasualRouletteTest, ThePressLandsAReactionTimeAfterTheArrowWasSeenOnTheTopZone) {
    CasualSettings settings;
    settings.reactionSeconds = 0.25;
    // No spread makes the reaction exactly 0.25 s, so the moment of the press can be worked out:
    // seen at 1.1, due at 1.35. The look at 1.3 is too early and the one at 1.36 is past it.
    settings.spread = 0.0;
    CasualPolicy casual(1, settings);
    BoardSnapshot board;
    BoardSnapshot::OpenOffer roulette;
    roulette.name = LevelReport::kClaimStars;
    roulette.choices = {Ad, Declined};
    roulette.topMultiplier = 5;
    // The looks share one offer and one policy that remembers when it saw the top zone, so they
    // must be made in rising order of time.
    const auto look = [&](double seconds, int multiplier) {
        roulette.seconds = seconds;
        roulette.multiplier = multiplier;
        return casual.ChooseOffer(roulette, board);
    };
    EXPECT_EQ(look(1.0, 3), std::nullopt);  // not yet seen on the top zone
    EXPECT_EQ(look(1.1, 5), std::nullopt);  // seen: the finger is on its way
    EXPECT_EQ(look(1.3, 2), std::nullopt);  // the arrow swings on; the press has not landed
    EXPECT_EQ(look(1.36, 2), Ad);           // it lands wherever the arrow is
    // With the level's ad spent, the claim is taken as it is.
    EXPECT_EQ(look(2.0, 5), Declined);
}

// Samples the random delay 400 times for a small and a large board and compares each mean with the
// formula in the settings, within 10 percent. The seed is fixed, so the samples are the same on
// each run.
TEST(CasualPaceTest, TheTimeBeforeATapGrowsWithTheItemsInViewAndVariesFromTapToTap) {
    CasualPolicy casual(9, CasualSettings{});
    const auto meanOver = [&casual](int inView) {
        BoardSnapshot board;
        for (int i = 0; i < inView; ++i) {
            board.candidates.push_back({i, i % 4, {0.0f, 0.0f}, true});
        }
        board.candidates.push_back({99, 0, {0.0f, 0.0f}, false});  // unseen: no search time
        double sum = 0.0;
        double least = 1e9;
        double most = 0.0;
        for (int i = 0; i < 400; ++i) {
            // Read without a check: the policy has to give a time for these boards.
            const double seconds = *casual.SecondsBeforeTap(board);
            sum += seconds;
            least = std::min(least, seconds);
            most = std::max(most, seconds);
        }
        EXPECT_LT(least * 1.5, most) << "the times vary";
        return sum / 400.0;
    };
    const CasualSettings defaults;
    const double few = meanOver(3);
    const double many = meanOver(40);
    // The expected count is 3 although the board holds 4 candidates, because the one with a hidden
    // top must not add search time.
    EXPECT_NEAR(few, defaults.MeanSecondsBeforeTap(3), 0.1 * defaults.MeanSecondsBeforeTap(3));
    EXPECT_NEAR(many, defaults.MeanSecondsBeforeTap(40), 0.1 * defaults.MeanSecondsBeforeTap(40));
    EXPECT_GT(many, few + 1.0);
}

}  // namespace
}  // namespace app::testing
