/*
 * Plays the requested number of levels on one LevelBot, so progress carries over, and quits after
 * the last.
 */
#include "app/bot/BotRunner.h"

#include "app/bot/LevelBot.h"

namespace app {

void BotRunner::Run(const LevelDone& levelDone) {
    LevelBot bot(_options.environment, _options.settings, BotPolicy::Make(_options.policy, _options.Seed()));
    for (int i = 0; i < _options.levels; ++i) {
        levelDone(bot.PlayLevel());
    }
    bot.Quit();
}

}  // namespace app
