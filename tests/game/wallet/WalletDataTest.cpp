// The wallet's data files: a value the game cannot work with stops the start, naming file and field.
#include "engine/core/DataReader.h"
#include "game/frame/GameData.h"
#include "game/wallet/CoinsSettings.h"
#include "game/wallet/LivesSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace game::testing {

// Feeds small JSON texts through engine::DataReader into the coin or life settings and checks that
// a bad value raises a DataError with the right file and field. Each row of the table is one case,
// and a null field turns the expectation round to no error at all. The last test takes the same
// kind of bad text through GameData::Load from a real directory, then loads the game's own data
// without it.
struct WalletDataCase {
    const char* name;
    const char* file;
    const char* json;
    const char* field;  // named by the error; null when the file is good
    friend void PrintTo(const WalletDataCase& c, std::ostream* os) { *os << c.name; }
};

class WalletDataTest : public ::testing::TestWithParam<WalletDataCase> {};

TEST_P(WalletDataTest, RefusesWhatTheGameCannotUse) {
    const auto& c = GetParam();
    const auto node = nlohmann::json::parse(c.json);
    // The file name picks the settings type, and any name but coins.json is read as lives. The
    // std::string makes == compare the text, not the pointers.
    const auto read = [&] {
        if (std::string(c.file) == "coins.json") {
            wallet::CoinsSettings s;
            engine::DataReader::ReadValue(node, "", s, c.file);
        } else {
            wallet::LivesSettings s;
            engine::DataReader::ReadValue(node, "", s, c.file);
        }
    };
    // Good rows return here, since the code below counts a read without an error as a failure.
    if (!c.field) {
        EXPECT_NO_THROW(read());
        return;
    }
    try {
        read();
        ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), c.file);
        EXPECT_EQ(e.Field(), c.field);
    }
}

// Each argument is turned into text by # and the neighbouring literals join, so LIVES(900, 5, 1,
// 5, 0) starts with {"livesCost":900 and ends with "secondsForNextLife":0}. The key livesFroAd
// must keep this spelling, as the cases expect the error to name it.
#define LIVES(cost, purchase, ad, max, seconds)                                          \
    R"({"livesCost":)" #cost R"(,"livesForPurchase":)" #purchase R"(,"livesFroAd":)" #ad \
    R"(,"maxLives":)" #max R"(,"secondsForNextLife":)" #seconds "}"

// Each refused row has a single bad or absent value, so the field to expect is never in doubt. The
// rows pin the limits: a price of 0 passes and -1 does not, while the other four life values are
// refused at 0.
INSTANTIATE_TEST_SUITE_P(
    Wallet, WalletDataTest,
    ::testing::Values(
        WalletDataCase{"Coins", "coins.json", R"({"coinsAtStart":0})", nullptr},
        WalletDataCase{"NegativeStartingCoins", "coins.json", R"({"coinsAtStart":-1})", "coinsAtStart"},
        WalletDataCase{"NoStartingCoins", "coins.json", "{}", "coinsAtStart"},
        WalletDataCase{"Lives", "lives.json", LIVES(900, 5, 1, 1, 1), nullptr},
        WalletDataCase{"NegativePrice", "lives.json", LIVES(-1, 5, 1, 5, 1800), "livesCost"},
        WalletDataCase{"NegativePurchase", "lives.json", LIVES(900, -5, 1, 5, 1800), "livesForPurchase"},
        WalletDataCase{"NegativeAdReward", "lives.json", LIVES(900, 5, -1, 5, 1800), "livesFroAd"},
        WalletDataCase{"FreeLives", "lives.json", LIVES(0, 5, 1, 5, 1800), nullptr},
        WalletDataCase{"NoLivesForCoins", "lives.json", LIVES(900, 0, 1, 5, 1800), "livesForPurchase"},
        WalletDataCase{"NoLivesForAnAd", "lives.json", LIVES(900, 5, 0, 5, 1800), "livesFroAd"},
        WalletDataCase{"NoCap", "lives.json", LIVES(900, 5, 1, 0, 1800), "maxLives"},
        WalletDataCase{"NoInterval", "lives.json", LIVES(900, 5, 1, 5, 0), "secondsForNextLife"},
        WalletDataCase{"NegativeInterval", "lives.json", LIVES(900, 5, 1, 5, -60), "secondsForNextLife"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace game::testing

namespace game::testing {

// The start reads both files through the game's data: a bad one in the --data overlay stops it.
TEST(WalletGameDataTest, ABadLivesFileStopsTheStartNamingIt) {
    const auto overlay = std::filesystem::path(::testing::TempDir()) / "wallet_bad_lives";
    std::filesystem::create_directories(overlay);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(overlay / "lives.json") << LIVES(900, 5, 1, 5, 0);
    try {
        GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay));
        ADD_FAILURE() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "lives.json");
        EXPECT_EQ(e.Field(), "secondsForNextLife");
    }
    std::filesystem::remove_all(overlay);
    // Only the lower limits are checked, so the game's numbers can be tuned without touching this
    // test.
    const auto data = GameData::Load(engine::DataFiles(TT_DATA_DIR));
    EXPECT_GE(data.coins.coinsAtStart, 0);
    EXPECT_GE(data.lives.maxLives, 1);
}

}  // namespace game::testing
