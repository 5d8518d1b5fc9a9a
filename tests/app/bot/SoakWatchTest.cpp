/*
 * Plays one level with a greedy bot under a soak watch, then sets the coin balance below zero and
 * checks that the next frame throws and leaves a breach report and a state dump. The fixture gives
 * the watch a set of command words and a folder under the temp directory, while the bot gets a
 * copy of the options without a store folder. The replay text in the breach report is then
 * compared with those words.
 */
#include "app/bot/SoakWatch.h"

#include "app/bot/BotTestData.h"
#include "app/bot/LevelBot.h"
#include "app/bot/SoakBreach.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/wallet/CoinsFeature.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {
namespace {

class SoakWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        _dir = std::filesystem::temp_directory_path() / "tidytrio-soak-watch-test";
        std::filesystem::remove_all(_dir);
        _options.environment = SmallLevels(2);
        _options.levels = 2;
        _options.soakDir = _dir.string();
        // The replay check reads these back: the levels and the seed must return as given, while
        // the values of --store and --soak must be replaced.
        _options.words = {"--levels", "2", "--seed", "2", "--store", "/tmp/kept", "--soak", _dir.string()};
        _options.environment.storeDir = "/tmp/kept";  // as the words say; the game here plays in memory
    }
    void TearDown() override {
        std::filesystem::remove_all(_dir);
        engine::Log::SetConsoleEnabled(true);
    }

    static nlohmann::json Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path _dir;
    BotOptions _options;
};

TEST_F(SoakWatchTest, AFaultPlantedInARealRunStopsItAtItsFrameWithTheDumpAndTheReplay) {
    BotOptions played = _options;
    played.environment.storeDir.reset();
    LevelBot bot(played.environment, played.settings,
                 BotPolicy::Make(BotPolicyKind::Greedy, played.Seed(), played.settings.tapIntervalSeconds,
                                 played.casual));
    // The watch is attached before the first level is played, so the sound level and the planted
    // fault both run under it.
    SoakWatch watch(bot, _options);
    // A real level, watched frame by frame: nothing breaks.
    const LevelReport report = bot.PlayLevel();
    ASSERT_EQ(report.outcome, LevelOutcome::LevelComplete);
    ASSERT_NO_THROW(watch.LevelEnded(1));
    ASSERT_FALSE(std::filesystem::exists(_dir / "breach.json"));

    // The balance goes below zero between two frames, as a fault of the wallet would leave it.
    auto* coins = bot.Session().Scene().Find<game::wallet::CoinsFeature>();
    ASSERT_NE(coins, nullptr);
    // Nothing steps between this write and the Step() below, so the balance is still -3 when the
    // frame is checked, and the dump must show the same value.
    coins->coins = -3;
    // The breach belongs to the frame that Step() is about to run: with the counter at 500, the
    // report must say 501.
    const int64_t plantedFrame = bot.Session().Runtime().time.FrameCount() + 1;
    EXPECT_THROW(bot.Session().Step(), SoakBreach);

    const auto breach = Read(_dir / "breach.json");
    EXPECT_EQ(breach["invariant"], SoakChecker::kBalances);
    EXPECT_EQ(breach["frame"], plantedFrame);
    EXPECT_EQ(breach["level"], 2) << "the frames after the first level's end belong to the second";
    EXPECT_EQ(breach["seed"], 2);
    EXPECT_EQ(breach["policy"], "greedy");
    EXPECT_NE(breach["detail"].get<std::string>().find("coins.coins is -3"), std::string::npos)
        << breach["detail"];
    const auto dump = Read(_dir / "dump.json");
    EXPECT_EQ(dump["time"]["frame"], plantedFrame) << "the dump is the frame's own";
    EXPECT_EQ(dump["hubs"]["coins"]["coins"], -3);
    // The replay plays the same run again into a fresh store and a soak folder of its own.
    const std::string replay = breach["replay"];
    EXPECT_NE(replay.find(" bot --levels 2 --seed 2 --store \"$(mktemp -d)\" --soak "), std::string::npos)
        << replay;
    EXPECT_EQ(replay.find("/tmp/kept"), std::string::npos) << replay;
    EXPECT_NE(replay.find((_dir / "replay").string()), std::string::npos) << replay;
}

}  // namespace
}  // namespace app::testing
