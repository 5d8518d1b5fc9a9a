/*
 * Turns argc and argv into words, answers help, and hands the rest to one of three modes. The
 * headless words are read here, one flag at a time: the shared options get the first look at each
 * flag, then the headless ones, and a flag nobody knows ends the run with the usage. Bad words are
 * reported through Fail, while exceptions from a running mode are caught in RunProgram; both give
 * exit code 2.
 */
#include "app/ProgramOptions.h"

#include "app/CommandLineWords.h"
#include "app/GameEnvironment.h"
#include "app/Modes.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/core/DataReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

constexpr const char* kProgramUsage =
    "Tidy Trio\n"
    "\n"
    "  tidytrio [--seed N] [--data DIR] [--store DIR] [--console] [--size WxH]\n"
    "           [--screenshot FILE [--after SECONDS]] [--state-file FILE] [--frames N [--report]]\n"
    "                                                    play in a window\n"
    "  tidytrio --headless [--seed N] [--data DIR] [--store DIR] [--script FILE] [--dump FILE]\n"
    "                                                    run without a window, following a script\n"
    "  tidytrio bot --levels N [--seed S] [--policy greedy|random] [--data DIR] [--store DIR] [--out FILE]\n"
    "                                                    let the bot play levels and report them\n";

// Options every mode shares; returns false (with error) on a bad value, true when taken or unknown.
bool TakeEnvironmentOption(std::string_view flag, CommandLineWords& args, EnvironmentOptions& env,
                           bool& taken, std::string& error) {
    // Assumed true and taken back in the last branch. On a false return taken is true as well, so
    // the caller must look at the return value first.
    taken = true;
    if (flag == "--seed") {
        auto v = args.ValueOf(flag, error);
        // Parsed into a local, so a bad word leaves env.seed unset. "12" passes; "12x" and "-1" do
        // not, as the type is unsigned.
        uint64_t seed = 0;
        if (!v || !CommandLineWords::ParseNumber(*v, seed)) {
            // Replaces the text ValueOf may have set, so a missing value and a bad one read the
            // same.
            error = "--seed needs a whole number";
            return false;
        }
        env.seed = seed;
    } else if (flag == "--data") {
        auto v = args.ValueOf(flag, error);
        if (!v) {
            return false;
        }
        env.dataDir = std::filesystem::path(*v);
    } else if (flag == "--store") {
        auto v = args.ValueOf(flag, error);
        if (!v) {
            return false;
        }
        env.storeDir = std::filesystem::path(*v);
    } else {
        taken = false;
    }
    return true;
}

// Returns the exit code so that callers can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tidytrio: %s\n\n%s", message.c_str(), kProgramUsage);
    return 2;
}

int RunHeadlessMode(CommandLineWords& args) {
    HeadlessOptions options;
    std::string error;
    while (!args.Done()) {
        // Takes the flag only; its value, if it has one, is taken by ValueOf, so the next pass
        // starts at the following flag.
        const std::string_view flag = args.Take();
        bool taken = false;
        if (!TakeEnvironmentOption(flag, args, options.environment, taken, error)) {
            return Fail(error);
        }
        // "--headless" has already done its work by choosing this mode, so it is passed over
        // wherever it stands.
        if (taken || flag == "--headless") {
            continue;
        }
        if (flag == "--script" || flag == "--dump") {
            auto v = args.ValueOf(flag, error);
            if (!v) {
                return Fail(error);
            }
            (flag == "--script" ? options.scriptFile : options.dumpFile) = std::string(*v);
        } else if (flag == "--seconds") {
            auto v = args.ValueOf(flag, error);
            // ParseSeconds accepts "-1" as a finite number, so the sign is tested apart. It writes
            // straight into the options, which does no harm because a refused value ends the run.
            if (!v || !CommandLineWords::ParseSeconds(*v, options.secondsWithoutScript) ||
                options.secondsWithoutScript < 0) {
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
    // The min keeps the start from passing the end when argc is 0; the list is then empty. The
    // views point into argv, which lasts as long as the program.
    const std::vector<std::string_view> words(argv + std::min(argc, 1), argv + argc);
    // Looked for before a mode is chosen, so "bot --help" prints this usage too and starts
    // nothing.
    for (auto item : words) {
        if (item == "--help" || item == "-h") {
            std::fputs(kProgramUsage, stdout);
            return 0;
        }
    }
    try {
        if (!words.empty() && words[0] == "bot") {
            return RunBotMode(std::vector<std::string_view>(words.begin() + 1, words.end()));
        }
        for (auto item : words) {
            if (item == "--headless") {
                CommandLineWords args(words);
                return RunHeadlessMode(args);
            }
        }
        return RunWindowMode(words);
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "tidytrio: bad game data: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tidytrio: %s\n", e.what());
        return 2;
    }
}

}  // namespace app
