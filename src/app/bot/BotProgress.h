#pragma once

#include "app/bot/LevelReport.h"

#include <cstdio>
#include <string>

namespace app {

// Shows how far a run has come: a bar redrawn in place on a terminal, else one line per level.
class BotProgress {
public:
    BotProgress(std::FILE* stream, int totalLevels, bool terminal)
        : _stream(stream), _total(totalLevels), _terminal(terminal) {}

    void Started();
    void LevelDone(const LevelReport& report);
    // Levels done elsewhere (by a worker process): the bar moves on by count and shows the outcome;
    // off a terminal, the line told of them is printed after the count, unless it is empty.
    void LevelsDone(int count, const std::string& outcome, const std::string& line);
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
