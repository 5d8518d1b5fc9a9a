#include "app/ProgramOptions.h"

#include "app/GameEnvironment.h"
#include "app/Modes.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/core/DataReader.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

constexpr const char* kUsage =
    "Tidy Trio\n"
    "\n"
    "  tidytrio [--seed N] [--data DIR] [--store DIR] [--console]\n"
    "           [--screenshot FILE --after SECONDS]      play in a window\n"
    "  tidytrio --headless [--seed N] [--data DIR] [--store DIR] [--script FILE] [--dump FILE]\n"
    "                                                    run without a window, following a script\n"
    "  tidytrio bot --levels N [--seed S] [--policy greedy|random] [--data DIR] [--store DIR] [--out FILE]\n"
    "                                                    let the bot play levels and report them\n";

struct Arguments {
    std::vector<std::string_view> items;
    size_t next = 0;
    std::string error;

    bool Done() const { return next >= items.size(); }
    std::string_view Take() { return items[next++]; }
    std::optional<std::string_view> Value(std::string_view flag) {
        if (Done()) {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        return Take();
    }
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Options every mode shares; returns false (with args.error) on a bad value, true when taken or unknown.
bool TakeEnvironmentOption(std::string_view flag, Arguments& args, EnvironmentOptions& env, bool& taken) {
    taken = true;
    if (flag == "--seed") {
        auto v = args.Value(flag);
        uint64_t seed = 0;
        if (!v || !ParseNumber(*v, seed)) {
            args.error = "--seed needs a whole number";
            return false;
        }
        env.seed = seed;
    } else if (flag == "--data") {
        auto v = args.Value(flag);
        if (!v) {
            return false;
        }
        env.dataDir = std::filesystem::path(*v);
    } else if (flag == "--store") {
        auto v = args.Value(flag);
        if (!v) {
            return false;
        }
        env.storeDir = std::filesystem::path(*v);
    } else {
        taken = false;
    }
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tidytrio: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

int RunHeadlessMode(Arguments& args) {
    HeadlessOptions options;
    while (!args.Done()) {
        const std::string_view flag = args.Take();
        bool taken = false;
        if (!TakeEnvironmentOption(flag, args, options.environment, taken)) {
            return Fail(args.error);
        }
        if (taken || flag == "--headless") {
            continue;
        }
        if (flag == "--script" || flag == "--dump") {
            auto v = args.Value(flag);
            if (!v) {
                return Fail(args.error);
            }
            (flag == "--script" ? options.scriptFile : options.dumpFile) = std::string(*v);
        } else if (flag == "--seconds") {
            auto v = args.Value(flag);
            if (!v || !ParseDouble(*v, options.secondsWithoutScript) || options.secondsWithoutScript < 0) {
                return Fail("--seconds needs a number of seconds");
            }
        } else {
            return Fail("unknown option " + std::string(flag));
        }
    }
    return RunHeadless(options);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        args.items.emplace_back(argv[i]);
    }
    for (auto item : args.items) {
        if (item == "--help" || item == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    try {
        if (!args.items.empty() && args.items[0] == "bot") {
            return RunBotMode(std::vector<std::string_view>(args.items.begin() + 1, args.items.end()));
        }
        for (auto item : args.items) {
            if (item == "--headless") {
                return RunHeadlessMode(args);
            }
        }
        return RunWindowMode(args.items);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "tidytrio: bad game data: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidytrio: %s\n", e.what());
        return 2;
    }
}

}  // namespace app
