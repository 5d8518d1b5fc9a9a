#pragma once

#include "app/GameEnvironment.h"
#include "app/bot/BotPolicyKind.h"
#include "app/bot/BotSettings.h"
#include "app/bot/CasualSettings.h"
#include "app/bot/SeedRange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything `tidytrio bot` was asked to do.
struct BotOptions {
    static constexpr uint64_t kDefaultSeed = 1;

    EnvironmentOptions environment;  // memoryStore unless a --store was given
    int levels = 0;
    BotPolicyKind policy = BotPolicyKind::Greedy;
    std::optional<std::string> outFile;  // default: the lines go to stdout before the table
    // Many runs at once: every seed of the range played in its own worker process, outFile then
    // names the folder of their lines and their aggregate.
    std::optional<SeedRange> seeds;
    std::optional<int> jobs;  // worker processes at once; default: the cores this process may use
    // A worker that finishes no level for this long (wall clock) is taken for hung and stopped.
    double workerTimeoutSeconds = 300.0;
    BotSettings settings;
    CasualSettings casual;  // data/bot.json's, read before the run
    // Hold the run to the soak's invariants after every frame; a broken one is written here.
    std::optional<std::string> soakDir;
    std::vector<std::string> words;  // the command line after "bot", as given (for a replay)

    uint64_t Seed() const { return environment.seed.value_or(kDefaultSeed); }
};

}  // namespace app
