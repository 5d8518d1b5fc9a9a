/*
 * Plays the asked number of levels on one LevelBot, so all of them share one game, and hands out
 * each report as its level ends.
 */
#include "app/bot/BotRunner.h"

#include "app/bot/LevelBot.h"
#include "app/bot/SoakWatch.h"

#include <optional>

namespace app {

void BotRunner::Run(const LevelDone& levelDone) {
    LevelBot bot(_options.environment, _options.settings,
                 BotPolicy::Make(_options.policy, _options.Seed(), _options.settings.tapIntervalSeconds,
                                 _options.casual));
    // Declared after the bot it watches, so it is destroyed first.
    std::optional<SoakWatch> soak;
    if (_options.soakDir) {
        soak.emplace(bot, _options);
    }
    for (int i = 0; i < _options.levels; ++i) {
        const LevelReport report = bot.PlayLevel();
        // The soak check comes before the report is handed over: a breach thrown here leaves that
        // level without a line.
        if (soak) {
            soak->LevelEnded(i + 1);
        }
        levelDone(report);
        if (report.outcome == LevelOutcome::NotStarted) {
            break;  // nothing the bot can press starts a level: the run cannot go on
        }
    }
    bot.Quit();
    if (soak) {
        soak->Quitted();
    }
}

}  // namespace app
