/*
 * Turns the bot's command-line words into BotOptions. The constructor ties each option to the
 * field it fills, and Parse reads the words, checks which options may go together and only then
 * settles the seed, the store and headless running. A refused combination leaves before that last
 * step.
 */
#include "app/bot/BotCommandLine.h"

#include <string>

namespace app {

// The callbacks below hold options by reference, so it must outlive this object.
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
                       // A callback that returns false rejects the word, and the policy already
                       // set stays in place.
                       const auto kind = BotPolicyKindNamed(word);
                       if (!kind) {
                           return false;
                       }
                       options.policy = *kind;
                       return true;
                   });
    _line.AddText("--out", options.outFile, "FILE|DIR",
                  "write the JSON line of each level to FILE (default: stdout, before the table); with "
                  "--seeds, a new or empty folder DIR for each seed's lines and the aggregate per level");
    _line.AddValue("--seeds", "S..T", "a range of whole numbers S..T with S at most T",
                   "play the levels once for every seed from S to T, each in a worker process of its "
                   "own on its own in-memory store (needs --out DIR; not with --seed or --store)",
                   [&options](const std::string& word) {
                       // The result is stored before it is tested, so options.seeds is empty after
                       // a bad range.
                       options.seeds = SeedRange::Read(word);
                       return options.seeds.has_value();
                   });
    _line.AddValue("--jobs", "N", "a whole number, at least 1",
                   "with --seeds: worker processes at once (default: the cores this process may use)",
                   [&options](const std::string& word) {
                       int jobs = 0;
                       // Both a word that is no whole number and a number below 1, such as 0, are
                       // refused. While jobs stays unset, CheckRuns can tell that the option was
                       // not given.
                       if (!CommandLine::ReadWholeNumber(word, jobs) || jobs < 1) {
                           return false;
                       }
                       options.jobs = jobs;
                       return true;
                   });
    // The lower limit of 1 also keeps -1 free for Parse to use as its mark for "not given".
    _line.AddSeconds("--worker-timeout", options.workerTimeoutSeconds, 1.0, 86400.0,
                     "seconds between 1 and 86400",
                     "with --seeds: a worker that finishes no level in this many wall-clock seconds is "
                     "taken for hung and stopped, losing its seed (default 300)");
    _line.AddText("--soak", options.soakDir, "DIR",
                  "check the game's invariants after every frame and level; a broken one stops the run "
                  "and writes its report, the frame's dump and the replay command into DIR");
    // The true lower limit is one thirtieth, about 0.0333; the message rounds it up so that the
    // number it names is accepted.
    _line.AddSeconds("--tap-interval", options.settings.tapIntervalSeconds, 1.0 / 30.0, 10.0,
                     "seconds between 0.034 and 10",
                     "game seconds between two taps of greedy and random (default 0.4)");
}

CommandLine::Outcome BotCommandLine::Parse(const std::vector<std::string_view>& words) {
    // The default of 300 could also be typed by the user, so comparing with it afterwards would
    // not show whether the option was given.
    _options.workerTimeoutSeconds = -1.0;  // tells whether --worker-timeout was given
    auto outcome = _line.Parse(words);
    const bool timeoutGiven = _options.workerTimeoutSeconds >= 0.0;
    if (!timeoutGiven) {
        // The default comes back whatever the outcome, so the mark of -1 never leaves this method.
        _options.workerTimeoutSeconds = BotOptions{}.workerTimeoutSeconds;
    }
    if (outcome == CommandLine::Outcome::Run) {
        // Only a line that would run is checked, so any other outcome of the parse is returned as
        // it is.
        outcome = CheckRuns(timeoutGiven);
    }
    if (outcome == CommandLine::Outcome::Run) {
        _options.words.assign(words.begin(), words.end());
        if (!_options.seeds) {
            // Writes the chosen seed into the environment, so the game and the bot share one. With
            // a range it is left alone, since each worker plays its own seed.
            _options.environment.seed = _options.Seed();
        }
        // A bot run must never touch the player's progress unless it is asked to.
        _options.environment.memoryStore = !_options.environment.storeDir.has_value();
        _options.environment.headless = true;
    }
    return outcome;
}

// Without --seeds, the options that only serve worker processes are refused. With it, those that
// clash with a range are refused and --out becomes required, so "--levels 5 --seeds 1..8" alone
// fails. The first broken rule is the one reported.
CommandLine::Outcome BotCommandLine::CheckRuns(bool timeoutGiven) {
    if (!_options.seeds) {
        if (_options.jobs) {
            return _line.Refuse("--jobs needs --seeds");
        }
        if (timeoutGiven) {
            return _line.Refuse("--worker-timeout needs --seeds");
        }
        return CommandLine::Outcome::Run;
    }
    if (_options.environment.seed) {
        return _line.Refuse("--seed cannot go with --seeds: the range names the seeds");
    }
    if (_options.environment.storeDir) {
        return _line.Refuse("--store cannot go with --seeds: every seed plays on its own in-memory store");
    }
    if (_options.soakDir) {
        return _line.Refuse("--soak cannot go with --seeds: bench/soak.sh runs one soak per seed");
    }
    if (!_options.outFile) {
        return _line.Refuse("--seeds needs --out DIR, the folder for the lines and the aggregate");
    }
    return CommandLine::Outcome::Run;
}

}  // namespace app
