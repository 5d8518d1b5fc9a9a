#pragma once

#include "app/bot/BotOptions.h"
#include "app/bot/LevelReport.h"

#include <functional>

namespace app {

// One bot run: a game on the options' data and store, played level after level by the chosen policy.
class BotRunner {
public:
    using LevelDone = std::function<void(const LevelReport&)>;

    explicit BotRunner(BotOptions options) : _options(std::move(options)) {}

    // Plays the levels one after the other, handing each report over as soon as its level ends, then
    // quits the game (a kept store holds the progress). A level that never started ends the run
    // early, after its report. Throws what the game's start-up throws, and SoakBreach when a soak
    // run (options.soakDir) finds a broken invariant.
    void Run(const LevelDone& levelDone);

private:
    BotOptions _options;
};

}  // namespace app
