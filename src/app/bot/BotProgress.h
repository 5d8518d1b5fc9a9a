#pragma once

#include "app/bot/LevelReport.h"

#include <cstdio>

namespace app {

// Shows how far a run has come: a bar redrawn in place on a terminal, else one line per level.
class BotProgress {
public:
    BotProgress(std::FILE* stream, int totalLevels, bool terminal)
        : _stream(stream), _total(totalLevels), _terminal(terminal) {}

    void Started();
    void LevelDone(const LevelReport& report);
    // Ends the bar's line.
    void Finished();

private:
    void DrawBar(const char* lastOutcome);

    std::FILE* _stream;
    int _total;
    bool _terminal;
    int _done = 0;
};

}  // namespace app
