#pragma once

#include "mutation/DataMutation.h"

#include <filesystem>
#include <string>

namespace mutation {

// How one mutated data file fared against the real program.
enum class Verdict {
    Refused,         // the start stopped with exit 2, naming the file and a field of the change
    Played,          // the start went on and the bot played every level to its end
    RefusedAsOther,  // the start stopped, but naming another file, or no field of the change
    StoppedInPlay,   // the start went on, and the game stopped later
    Stranded,        // the bot's run ended with a level stuck, timed out or never started
    NeverFinished,   // a run went past its time limit
    FloodsTheLog,    // a run logged more than a couple of hundred lines: something repeats each frame
    Crashed,         // an exit code other than 0 and 2 (a crash, a sanitizer report)
};

const char* ToString(Verdict verdict);

struct TrialResult {
    Verdict verdict = Verdict::Played;
    std::string detail;  // the error, the outcome or the exit code behind the verdict
};

struct TrialOptions {
    std::filesystem::path program;  // tidytrio
    std::filesystem::path work;     // a folder of this trial's own, removed afterwards
    int levels = 3;                 // the bot's levels
    double timeoutSeconds = 120.0;  // for each of the runs
};

// Writes the mutated file alone into an overlay folder, starts the game headless on it with a fresh
// store (the start: the data check, the loader and the game scene with its first level), and when
// that starts, opens that store again after a tap (the saved level rebuilt) and lets the greedy bot
// play `levels` levels on the file.
TrialResult RunTrial(const nlohmann::json& doc, const DataMutation& m, const TrialOptions& options);

// Whether a start's error message names the mutated file and a field of the change: the field
// itself, one of the fields around it or inside it, or the node it belongs to.
bool NamesFileAndField(const std::string& message, const DataMutation& m);

}  // namespace mutation
