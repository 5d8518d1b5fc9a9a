// Coins: every change of the real balance names its reason and is written at the end of its frame;
// a change that would leave the balance below 0 or past the int range, or that names no reason, is
// refused; the screen never shows more than is owned.
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/wallet/WalletTestFixture.h"

#include <limits>

namespace game::testing {

using wallet::EnumCoinsItem;

// Adds to the wallet fixture a start with chosen balances and a record of the order in which the
// two counters raise their events.
class CoinsTest : public WalletTest {
protected:
    // A launch with a known balance on both counters, events recorded from here on.
    void StartWith(int coins, int visible) {
        // The order matters. The owned balance is put in before the shown one, because the shown
        // one is cut to what is owned, and the subscriptions come last so that the setup itself
        // leaves events empty.
        Start();
        Coins().coins = coins;
        Coins().SetVisibleCoins(visible);
        _watch.push_back(Coins().OnCoinsSet.Subscribe([this] { events.push_back("OnCoinsSet"); }));
        _watch.push_back(
            Coins().OnVisibleCoinsSet.Subscribe([this] { events.push_back("OnVisibleCoinsSet"); }));
    }
    std::string CounterText() { return Coins().coinsViewRefs.coinsCountText->text; }

    std::vector<std::string> events;

private:
    // Held by the fixture so the subscriptions outlast StartWith; being declared after events,
    // they are destroyed before the vector their handlers write to.
    std::vector<engine::Subscription> _watch;
};

constexpr int kIntMax = std::numeric_limits<int>::max();

// One change and its outcome. For a refused change the after values repeat the before ones and
// events is empty.
struct CoinsChangeCase {
    // Becomes the end of the test's name, so GoogleTest needs it unique within the table and free
    // of spaces and punctuation.
    const char* name;
    int coins, visible;  // before
    bool set;            // SetCoins(amount, item), else AddCoins(amount, andVisible, item)
    // The new balance itself when set is true, otherwise a signed change to it.
    int amount;
    // Not read when set is true. With false, the shown count stays as it is unless the new balance
    // falls below it.
    bool andVisible;
    EnumCoinsItem item;
    bool accepted;
    int coinsAfter, visibleAfter;
    std::vector<std::string> events;
    friend void PrintTo(const CoinsChangeCase& c, std::ostream* os) { *os << c.name; }
};

class CoinsChangeTest : public CoinsTest, public ::testing::WithParamInterface<CoinsChangeCase> {};

TEST_P(CoinsChangeTest, ChangesOrRefusesTheBalance) {
    const auto& c = GetParam();
    StartWith(c.coins, c.visible);
    // Read from the store instead of taken from c.coins, since StartWith assigns the balance
    // straight to the field without going through SetCoins.
    const int savedBefore = SavedRecord().coins;
    engine::LogCapture log;

    const bool accepted =
        c.set ? Coins().SetCoins(c.amount, c.item) : Coins().AddCoins(c.amount, c.andVisible, c.item);

    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(Coins().coins, c.coinsAfter);
    EXPECT_EQ(Coins().coinsVisible, c.visibleAfter);
    // Compares the order too: the real balance reports before the shown one.
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(CounterText(), std::to_string(c.visibleAfter));
    session->Step();
    if (c.accepted) {
        // lastCoins is the balance before the change, so SpendAtOnce leaves 100 there and 70 in
        // coins.
        EXPECT_EQ(Coins().lastCoins, c.coins);
        EXPECT_EQ(Coins().lastItem, c.item);
        EXPECT_EQ(SavedRecord().coins, c.coinsAfter) << "written at the end of the frame";
    } else {
        EXPECT_EQ(Coins().lastItem, EnumCoinsItem::None) << "a refusal records nothing";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused"));
        EXPECT_EQ(SavedRecord().coins, savedBefore);
    }
}

const std::vector<std::string> kBoth{"OnCoinsSet", "OnVisibleCoinsSet"};
const std::vector<std::string> kReal{"OnCoinsSet"};

// SpendWhileCoinsFly shows the cut at work: 150 owned and 140 shown, minus 145, leaves 5 owned,
// and although andVisible is false the 140 on screen drops to 5, which raises both events.
// EarnWithTheCollectEffect leaves the shown 100 alone under an owned 150, so just the real event
// comes. The two int range cases stand on either side of the limit: adding 5 to kIntMax - 5 lands
// exactly on it and is accepted, adding 10 is refused.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsChangeTest,
    ::testing::Values(
        CoinsChangeCase{"SpendAtOnce", 100, 100, false, -30, true, EnumCoinsItem::Hints, true, 70, 70, kBoth},
        CoinsChangeCase{"SpendAll", 30, 30, false, -30, true, EnumCoinsItem::Lives, true, 0, 0, kBoth},
        CoinsChangeCase{"EarnWithTheCollectEffect", 100, 100, false, 50, false, EnumCoinsItem::StarChest,
                        true, 150, 100, kReal},
        CoinsChangeCase{"SpendWhileCoinsFly", 150, 140, false, -145, false, EnumCoinsItem::TourneyBuyIn, true,
                        5, 5, kBoth},
        CoinsChangeCase{"SetForTheConsole", 100, 100, true, 40, false, EnumCoinsItem::Console, true, 40, 40,
                        kBoth},
        CoinsChangeCase{"SpendBelowZero", 20, 20, false, -30, true, EnumCoinsItem::Hints, false, 20, 20, {}},
        CoinsChangeCase{"PastTheIntRange",
                        kIntMax - 5,
                        kIntMax - 5,
                        false,
                        10,
                        true,
                        EnumCoinsItem::BundleAtShop,
                        false,
                        kIntMax - 5,
                        kIntMax - 5,
                        {}},
        CoinsChangeCase{"UpToTheIntRange", kIntMax - 5, kIntMax - 5, false, 5, true,
                        EnumCoinsItem::BundleAtShop, true, kIntMax, kIntMax, kBoth},
        CoinsChangeCase{"NoReason", 100, 100, false, 10, true, EnumCoinsItem::None, false, 100, 100, {}},
        CoinsChangeCase{
            "SetNegative", 100, 100, true, -1, false, EnumCoinsItem::Console, false, 100, 100, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each step is cut to the range from 0 to the owned 150: 100 + 80 would be 180 and becomes 150,
// 150 - 500 becomes 0, and 0 + kIntMax becomes 150.
TEST_F(CoinsTest, TheScreenStaysWithinWhatIsOwned) {
    StartWith(150, 100);
    Coins().AddVisibleCoins(80);
    EXPECT_EQ(Coins().coinsVisible, 150);
    Coins().AddVisibleCoins(-500);
    EXPECT_EQ(Coins().coinsVisible, 0);
    Coins().AddVisibleCoins(kIntMax);
    EXPECT_EQ(Coins().coinsVisible, 150);
    EXPECT_EQ(CounterText(), "150");
}

TEST_F(CoinsTest, TheFirstLaunchGrantsTheStartingCoinsOnce) {
    // The callback changes the game data used for this start, so the expected 100 does not hang on
    // the data file.
    Start(1, [](GameData& d) { d.coins.coinsAtStart = 100; });
    EXPECT_EQ(Coins().coins, 100);
    EXPECT_EQ(Coins().coinsVisible, 100);
    EXPECT_EQ(CounterText(), "100");
    EXPECT_EQ(SavedRecord().coins, 100) << "stored in the first frame";
    ASSERT_TRUE(Coins().AddCoins(-30, true, EnumCoinsItem::Hints));
    // Gives the spend its end-of-frame write, so the relaunch has 70 to read; a second grant would
    // show up as another number.
    session->Step();

    session->Relaunch();
    session->Step();
    EXPECT_EQ(Levels().sessionsCount, 2);
    EXPECT_EQ(Coins().coins, 70) << "the second launch keeps the stored balance";
    EXPECT_EQ(Coins().coinsVisible, 70);
    EXPECT_EQ(CounterText(), "70");
    EXPECT_EQ(console.Execute("coins 5"), "5 coins were added!") << "the new launch answers the console";
}

TEST_F(CoinsTest, AStoredNegativeBalanceIsTakenAsZero) {
    StoreReturningPlayer(-50, 5, NowTicks());
    // Capturing has to begin before the start, which is when the stored balance is checked.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Coins().coins, 0);
    EXPECT_EQ(Coins().coinsVisible, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "-50 coins"));
    // Shows that the balance underneath really is 0: from -50 the sum would be -40 and the change
    // refused.
    EXPECT_TRUE(Coins().AddCoins(10, true, EnumCoinsItem::ProgressBar));
    EXPECT_EQ(Coins().coins, 10);
}

TEST_F(CoinsTest, AKillAfterASpendKeepsIt) {
    StoreReturningPlayer(500, 5, NowTicks());
    Start();
    ASSERT_TRUE(Coins().AddCoins(-120, true, EnumCoinsItem::NoMorePlaces));
    // One frame is all the spend gets to reach the store, so the 380 expected below (500 - 120)
    // rests on the end-of-frame write.
    session->Step();
    // Killed now: no pause, no quit. The next start reads what the store holds.
    const std::string left = store.GetString("LocalData").value_or("");
    StoreRecord(left);
    Start();
    EXPECT_EQ(Coins().coins, 380);
}

struct ConsoleCase {
    const char* name;
    int coins;
    const char* line;
    const char* reply;
    // Equal to coins when the command is refused. The test tells the two outcomes apart by that,
    // so a line adding 0 does not fit this table.
    int coinsAfter;
    friend void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }
};

class CoinsConsoleTest : public CoinsTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(CoinsConsoleTest, AddsOrSaysWhyNot) {
    const auto& c = GetParam();
    StartWith(c.coins, c.coins);
    EXPECT_EQ(console.Execute(c.line), c.reply);
    EXPECT_EQ(Coins().coins, c.coinsAfter);
    EXPECT_EQ(Coins().coinsVisible, c.coinsAfter);
    if (c.coinsAfter != c.coins) {
        EXPECT_EQ(Coins().lastItem, EnumCoinsItem::Console);
        EXPECT_EQ(events, kBoth);
    } else {
        EXPECT_TRUE(events.empty());
    }
}

// The refusals quote the sum that was turned down. 100 + 2147483647 is 2147483747, which a 32-bit
// int cannot hold, so the sum has to be worked out in a wider type before it is compared with the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsConsoleTest,
    ::testing::Values(
        ConsoleCase{"Add", 100, "coins 100", "100 coins were added!", 200},
        ConsoleCase{"TakeSome", 100, "coins -30", "-30 coins were added!", 70},
        ConsoleCase{"TakeTooMany", 100, "coins -500",
                    "No coins were added: the balance would be -400, below 0!", 100},
        ConsoleCase{"PastTheIntRange", 100, "coins 2147483647",
                    "No coins were added: the balance would be 2147483747, more than 2147483647!", 100}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CoinsTest, TheConsoleKnowsTheCommandWithItsHelp) {
    Start();
    // An ASSERT, because the lookup with at below needs the entry to exist.
    ASSERT_TRUE(console.Commands().count("coins"));
    EXPECT_EQ(console.Commands().at("coins").help,
              "Adds coins. Print \"coins 100\" or any number u want to add some coins.");
}

TEST_F(CoinsTest, TheLevelCounterShowsWhileAnOfferIsOpen) {
    StartWith(80, 80);
    auto& view = *Coins().coinsAtLevelViewRefs.view;
    EXPECT_FALSE(view.IsShown());
    // Sets the flag to the value passed, in spite of a name that reads like a question.
    Levels().IsNoFreePlacesViewActive(true);
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(Coins().coinsAtLevelViewRefs.coinsAmountText->text, "80");
    // The counter is already on screen here and has to follow the change: 80 - 20 is 60.
    Coins().AddCoins(-20, true, EnumCoinsItem::NoMorePlaces);
    EXPECT_EQ(Coins().coinsAtLevelViewRefs.coinsAmountText->text, "60");
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    EXPECT_FALSE(view.IsShown()) << "the lobby hides it, the offer's flag notwithstanding";
    // Cleared while still in the lobby, so that going back to Running finds no open offer and the
    // counter stays hidden.
    Levels().IsNoFreePlacesViewActive(false);
    Levels().SetLevelState(levels::EnumLevelState::Running);
    EXPECT_FALSE(view.IsShown());
    Lives().ShowGetMoreLivesView();
    EXPECT_TRUE(view.IsShown());
    Lives().HideGetMoreLivesView();
    EXPECT_FALSE(view.IsShown());
}

TEST_F(CoinsTest, TheDumpShowsTheBalances) {
    StartWith(100, 100);
    // With andVisible false the two balances differ, 125 owned and 100 shown, so a dump that mixed
    // them up would be caught.
    Coins().AddCoins(25, false, EnumCoinsItem::LevelChest);
    const auto coins = DumpedHubs().at("coins");
    EXPECT_EQ(coins.at("coins"), 125);
    EXPECT_EQ(coins.at("coinsVisible"), 100);
    EXPECT_EQ(coins.at("lastCoins"), 100);
    EXPECT_EQ(coins.at("lastItem"), "LevelChest");
}

}  // namespace game::testing
