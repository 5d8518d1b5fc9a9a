#include "app/bot/BotCommandLine.h"

#include "app/CommandLineWords.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace app {
namespace {

constexpr const char* kBotUsage =
    "usage: tidytrio bot --levels N [--seed S] [--policy greedy|random] [--data DIR] [--store DIR]\n"
    "                    [--out FILE] [--tap-interval SECONDS]\n"
    "\n"
    "  --levels N         play N levels one after the other (N >= 1)\n"
    "  --seed S           seed of the game and of the bot (default 1): the same seed gives the same run\n"
    "  --policy P         greedy (default) plays like a sensible person; random taps any reachable item\n"
    "  --data DIR         data files here replace the built-in ones (e.g. a levels.json to try)\n"
    "  --store DIR        play on the progress store in DIR and keep the progress (default: in memory)\n"
    "  --out FILE         write the JSON line of each level to FILE (default: stdout, before the table)\n"
    "  --tap-interval S   game seconds between two taps (default 0.4)\n";

bool TakeFlag(std::string_view flag, CommandLineWords& words, BotOptions& options, std::string& error) {
    auto value = words.ValueOf(flag, error);
    if (!value) {
        return false;
    }
    if (flag == "--levels") {
        if (!CommandLineWords::ParseNumber(*value, options.levels) || options.levels < 1) {
            error =
                "--levels needs a whole number of levels, at least 1 (got \"" + std::string(*value) + "\")";
            return false;
        }
    } else if (flag == "--seed") {
        uint64_t seed = 0;
        if (!CommandLineWords::ParseNumber(*value, seed)) {
            error = "--seed needs a whole number (got \"" + std::string(*value) + "\")";
            return false;
        }
        options.environment.seed = seed;
    } else if (flag == "--policy") {
        auto kind = BotPolicyKindNamed(*value);
        if (!kind) {
            error = "--policy is greedy or random (got \"" + std::string(*value) + "\")";
            return false;
        }
        options.policy = *kind;
    } else if (flag == "--data") {
        const std::filesystem::path dir(*value);
        if (!std::filesystem::is_directory(dir)) {
            error = "--data needs a folder of data files; " + dir.string() + " is none";
            return false;
        }
        options.environment.dataDir = dir;
    } else if (flag == "--store") {
        // The store makes its folder when it is missing.
        options.environment.storeDir = std::filesystem::path(*value);
    } else if (flag == "--out") {
        options.outFile = std::string(*value);
    } else {  // --tap-interval
        double& interval = options.settings.tapIntervalSeconds;
        if (!CommandLineWords::ParseSeconds(*value, interval) ||
            !(interval >= 1.0 / 30.0 && interval <= 10.0)) {
            error = "--tap-interval needs seconds between 0.034 and 10 (got \"" + std::string(*value) + "\")";
            return false;
        }
    }
    return true;
}

}  // namespace

const char* BotCommandLine::Usage() {
    return kBotUsage;
}

bool BotCommandLine::Parse(const std::vector<std::string_view>& args, BotOptions& options,
                           std::string& error) {
    static const std::string_view kFlags[] = {"--levels", "--seed", "--policy",      "--data",
                                              "--store",  "--out",  "--tap-interval"};
    CommandLineWords words(args);
    while (!words.Done()) {
        const std::string_view flag = words.Take();
        if (std::find(std::begin(kFlags), std::end(kFlags), flag) == std::end(kFlags)) {
            error = "unknown option \"" + std::string(flag) + "\"";
            return false;
        }
        if (!TakeFlag(flag, words, options, error)) {
            return false;
        }
    }
    if (options.levels < 1) {
        error = "--levels N is needed: how many levels to play";
        return false;
    }
    options.environment.seed = options.Seed();
    // A bot run must never touch the player's progress unless it is asked to.
    options.environment.memoryStore = !options.environment.storeDir.has_value();
    options.environment.headless = true;
    return true;
}

}  // namespace app
