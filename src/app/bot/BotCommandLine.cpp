#include "app/bot/BotCommandLine.h"

#include <string>

namespace app {

BotCommandLine::BotCommandLine(BotOptions& options)
    : _options(options), _line("tidytrio bot", "Tidy Trio: let the bot play levels and report them") {
    _line.AddCount("--levels", options.levels, "play N levels one after the other");
    _line.Require("--levels");
    _line.AddEnvironment(options.environment,
                         "seed of the game and of the bot (default 1): the same seed gives the same run",
                         "play on the progress store in DIR and keep the progress (default: in memory)");
    _line.AddAds(options.environment,
                 "how the house ads fill: deterministic (default) or live (from the seed's own ads stream)");
    _line.AddNetwork(options.environment,
                     "whether the internet is reachable: online (default), offline, or live (asks the "
                     "address of connectivity.json)");
    _line.AddValue("--policy", "greedy|random|casual", "greedy, random or casual",
                   "greedy (default) plays the best item at a fixed pace; random taps any reachable item; "
                   "casual plays at a person's pace (data/bot.json)",
                   [&options](const std::string& word) {
                       const auto kind = BotPolicyKindNamed(word);
                       if (!kind) {
                           return false;
                       }
                       options.policy = *kind;
                       return true;
                   });
    _line.AddText("--out", options.outFile, "FILE",
                  "write the JSON line of each level to FILE (default: stdout, before the table)");
    _line.AddText("--soak", options.soakDir, "DIR",
                  "check the game's invariants after every frame and level; a broken one stops the run "
                  "and writes its report, the frame's dump and the replay command into DIR");
    _line.AddSeconds("--tap-interval", options.settings.tapIntervalSeconds, 1.0 / 30.0, 10.0,
                     "seconds between 0.034 and 10",
                     "game seconds between two taps of greedy and random (default 0.4)");
}

CommandLine::Outcome BotCommandLine::Parse(const std::vector<std::string_view>& words) {
    const auto outcome = _line.Parse(words);
    if (outcome == CommandLine::Outcome::Run) {
        _options.words.assign(words.begin(), words.end());
        _options.environment.seed = _options.Seed();
        // A bot run must never touch the player's progress unless it is asked to.
        _options.environment.memoryStore = !_options.environment.storeDir.has_value();
        _options.environment.headless = true;
    }
    return outcome;
}

}  // namespace app
