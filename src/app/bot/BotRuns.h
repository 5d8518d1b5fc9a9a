#pragma once

#include "app/bot/BotOptions.h"
#include "app/bot/BotProgress.h"
#include "app/bot/DataHash.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class BotWorker;

// Many bot runs at once: every seed of the options' range played by a worker process of its own
// (the program itself, a one-seed `tidytrio bot` on its own in-memory store), at most `jobs` at a
// time. Into the folder go seed-N.jsonl (the seed's level lines, put in place only when its worker
// succeeded), seed-N.log (what a worker said besides its progress, when it said anything) and
// aggregate.json: the run, the data's fingerprint, the figures per level of the seeds that finished,
// and each missing seed with how its worker ended and the command that replays it. A worker that
// crashes, fails or hangs loses only its seed; its partial lines stay as seed-N.failed.jsonl.
class BotRuns {
public:
    // options.seeds and options.outFile (the folder) are set; program is the path of this program.
    BotRuns(const BotOptions& options, std::string program);
    ~BotRuns();
    BotRuns(const BotRuns&) = delete;
    BotRuns& operator=(const BotRuns&) = delete;

    // Why the folder cannot take a run: it cannot be made or written, or it holds files already (a
    // run never overwrites another's). None when it can; it is made then.
    static std::optional<std::string> RefuseFolder(const std::filesystem::path& folder);
    // The worker processes at once when --jobs is not given: the cores this process may run on.
    static int DefaultJobs();

    // Plays every seed, then writes the aggregate. 0 when every seed finished, 1 when one is missing.
    int Run();

    // The words of the one-seed run of a seed (after the program's path).
    std::vector<std::string> WorkerWords(uint64_t seed, const std::filesystem::path& linesFile) const;

private:
    struct Running;

    void Start(uint64_t seed);
    // Waits a little for output or an end, then hands over progress, stops hung workers and closes
    // the ended ones.
    void Poll();
    void Finish(Running& running);
    void Missing(uint64_t seed, const std::string& why);
    nlohmann::ordered_json Aggregate();
    std::string ReplayCommand(uint64_t seed) const;
    std::filesystem::path SeedFile(uint64_t seed, const char* ending) const;

    BotOptions _options;
    std::string _program;
    std::filesystem::path _folder;
    DataHash _dataHash;
    int _jobs;
    BotProgress _progress;
    std::vector<Running> _running;
    std::vector<std::pair<uint64_t, std::string>> _missing;  // seed, how its worker ended
};

}  // namespace app
