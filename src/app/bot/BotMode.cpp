#include "app/Modes.h"
#include "app/bot/BotCommandLine.h"
#include "app/bot/BotProgress.h"
#include "app/bot/BotRunner.h"
#include "app/bot/BotSummary.h"
#include "app/bot/SoakBreach.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace app {
namespace {

// Info lines of the game would break into the progress bar; warnings and errors still show.
class QuietLog {
public:
    QuietLog() : _before(engine::Log::MinLevel()) {
        engine::Log::SetMinLevel(std::max(_before, engine::LogLevel::Warning));
    }
    ~QuietLog() { engine::Log::SetMinLevel(_before); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::LogLevel _before;
};

}  // namespace

int RunBotMode(const std::vector<std::string_view>& args) {
    BotOptions options;
    BotCommandLine line(options);
    const auto outcome = line.Parse(args);
    if (outcome != CommandLine::Outcome::Run) {
        return line.Line().Answer(outcome);
    }
    // A bad bot.json stops the run before anything is written, naming file and field.
    options.casual = CasualSettings::Load(engine::DataFiles(BuiltInDataDir(), options.environment.dataDir));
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
            lines << report.ToJson().dump() << '\n' << std::flush;
            summary.Add(report);
            progress.LevelDone(report);
        });
    } catch (const SoakBreach&) {
        progress.Finished();
        return 1;  // the breach, its dump and its replay are written and printed
    }
    progress.Finished();
    if (!lines) {
        std::fprintf(stderr, "tidytrio bot: the level lines could not all be written\n");
        return 1;
    }
    summary.Print(std::cout);
    return 0;
}

}  // namespace app
