/*
 * Turns the words after "bot" into a run and an exit code. The words are parsed and the casual
 * settings loaded first, and then a seed range goes to BotRuns and its workers, while a single run
 * is played in this process. In a single run each finished level's report is written as one JSON
 * line, added to the summary and shown as progress, in that order. The summary table is printed
 * only when the run came to its end and its lines were written.
 */
#include "app/Modes.h"
#include "app/bot/BotCommandLine.h"
#include "app/bot/BotProgress.h"
#include "app/bot/BotRunner.h"
#include "app/bot/BotRuns.h"
#include "app/bot/BotSummary.h"
#include "app/bot/SoakBreach.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace app {
namespace {

// Info lines of the game would break into the progress bar; warnings and errors still show.
class QuietLog {
public:
    QuietLog() : _before(engine::Log::MinLevel()) {
        // The higher of the two levels is set, so a minimum already above Warning is not loosened.
        // The destructor puts the old level back on every way out, exceptions included.
        engine::Log::SetMinLevel(std::max(_before, engine::LogLevel::Warning));
    }
    ~QuietLog() { engine::Log::SetMinLevel(_before); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::LogLevel _before;
};

// Needs options.seeds and options.outFile to be set, since the folder is read from outFile without
// a check.
int RunManyBots(BotCommandLine& line, const BotOptions& options) {
    if (const auto refused = BotRuns::RefuseFolder(*options.outFile)) {
        return line.Line().Answer(line.Refuse(*refused));
    }
    std::error_code ec;
    // The link names the running binary itself, however it was started, so the workers run the
    // same program.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "tidytrio bot: the program cannot find itself to start its workers: %s\n",
                     ec.message().c_str());
        return 1;
    }
    QuietLog quiet;
    return BotRuns(options, program.string()).Run();
}

}  // namespace

int RunBotMode(const std::vector<std::string_view>& args) {
    BotOptions options;
    BotCommandLine line(options);
    const auto outcome = line.Parse(args);
    if (outcome != CommandLine::Outcome::Run) {
        return line.Line().Answer(outcome);
    }
    // A bad bot.json stops the run before anything is written, naming file and field.
    try {
        options.casual =
            CasualSettings::Load(engine::DataFiles(BuiltInDataDir(), options.environment.dataDir));
    } catch (const engine::DataError& e) {
        return line.Line().Answer(line.Refuse(std::string("bad game data: ") + e.what()));
    }
    if (options.seeds) {
        return RunManyBots(line, options);
    }
    // Declared outside the condition because `lines` may refer to it until the function ends.
    std::ofstream file;
    if (options.outFile) {
        file.open(*options.outFile, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "tidytrio bot: %s cannot be written\n", options.outFile->c_str());
            return 2;
        }
    }
    std::ostream& lines = options.outFile ? static_cast<std::ostream&>(file) : std::cout;
    QuietLog quiet;
    BotProgress progress(stderr, options.levels, isatty(STDERR_FILENO) == 1);
    BotSummary summary;
    progress.Started();
    try {
        BotRunner(options).Run([&](const LevelReport& report) {
            // Flushed per level, so the lines of finished levels are already out if a later level
            // ends the run.
            lines << report.ToJson().dump() << '\n' << std::flush;
            summary.Add(report);
            progress.LevelDone(report);
        });
    } catch (const SoakBreach&) {
        progress.Finished();
        return 1;  // the breach, its dump and its replay are written and printed
    }
    progress.Finished();
    // A stream keeps its failed state, so this one check after the run finds a write that failed
    // at any level.
    if (!lines) {
        std::fprintf(stderr, "tidytrio bot: the level lines could not all be written\n");
        return 1;
    }
    summary.Print(std::cout);
    return 0;
}

}  // namespace app
