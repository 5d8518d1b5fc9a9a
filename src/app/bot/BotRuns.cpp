/*
 * Plays a range of seeds in parallel worker processes and gathers their lines into one aggregate.
 * Run keeps up to _jobs workers going through Start, while Poll reads their output, stops the hung
 * ones and passes the ended ones to Finish. Finish settles a seed's files and records a failed
 * seed in _missing. Once no worker is left, Aggregate reads the finished files back and may add
 * seeds to _missing itself, so the totals and the exit code are taken after it.
 */
#include "app/bot/BotRuns.h"

#include "app/bot/BotWorker.h"
#include "app/bot/DataHash.h"
#include "app/bot/LevelAggregate.h"
#include "engine/services/LocalAdService.h"

#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The longest one Poll waits for output, and so about how late an ended or hung worker may be
// noticed.
constexpr int kPollMilliseconds = 100;
// Must stay the start of the line BotProgress::LevelDone prints off a terminal.
constexpr const char* kProgressStart = "bot: level ";

const char* NetworkModeName(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::Live:
            return "live";
        case NetworkMode::Online:
            return "online";
        case NetworkMode::Offline:
            return "offline";
    }
    return "online";
}

// A word as a shell reads it back: quoted when it holds anything but plain characters.
std::string ShellWord(const std::string& word) {
    // An empty word is not plain: unquoted it would vanish from the command, so it becomes ''.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("-_./=:,+").find(c) != std::string_view::npos;
    });
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        // Within single quotes only the quote itself is special, so it closes the quotes, adds an
        // escaped quote and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// "bot: level 2/5: levelId 1 loop 1: LevelComplete after 12 taps, 6.0 s" -> "LevelComplete".
std::string OutcomeOf(const std::string& line) {
    // The line holds several ": ", and the outcome follows the last one. In the example above the
    // rest is "LevelComplete after 12 taps, 6.0 s", cut at its first space.
    const size_t after = line.rfind(": ");
    if (after == std::string::npos) {
        return "";
    }
    const std::string rest = line.substr(after + 2);
    return rest.substr(0, rest.find(' '));
}

// Written beside and renamed over, so a reader never sees half a file.
void WriteWhole(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a failed write to light before the rename, so a file already in place is
        // not replaced by a cut one. The inner block closes the stream before the rename.
        if (!out.flush()) {
            throw std::runtime_error(fmt::format("{} cannot be written", part.string()));
        }
    }
    std::filesystem::rename(part, file);
}

}  // namespace

// One worker that has not been closed yet. lastLevel begins as the start time, so a worker that
// never finishes its first level runs out of time too. hung lets Poll close a stopped worker
// without waiting for its pipe to end, and gives Finish the reason to record.
struct BotRuns::Running {
    std::unique_ptr<BotWorker> worker;
    Clock::time_point lastLevel;
    int levelsDone = 0;
    std::string log;  // what it said besides its progress
    bool hung = false;
};

// The progress total is seeds times levels, so 20 seeds of 5 levels make 100. The constructor
// needs options.seeds and options.outFile set.
BotRuns::BotRuns(const BotOptions& options, std::string program)
    : _options(options),
      _program(std::move(program)),
      _folder(*options.outFile),
      _jobs(options.jobs.value_or(DefaultJobs())),
      _progress(stderr, static_cast<int>(options.seeds->Count()) * options.levels,
                isatty(STDERR_FILENO) == 1) {}

// Defined here because Running and BotWorker are incomplete types in the header, and destroying
// _running needs both complete.
BotRuns::~BotRuns() = default;

std::optional<std::string> BotRuns::RefuseFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        return fmt::format("--out {} cannot be made: {}", folder.string(),
                           ec ? ec.message() : "not a folder");
    }
    if (!std::filesystem::is_empty(folder, ec) || ec) {
        return fmt::format(
            "--out {} holds files already: name a new or empty folder, so that no run is overwritten",
            folder.string());
    }
    // Making a file is the direct proof that the folder takes one. The probe is removed again, so
    // an accepted folder is still empty.
    const auto probe = folder / ".written";
    std::ofstream(probe) << "";
    const bool written = std::filesystem::exists(probe, ec);
    std::filesystem::remove(probe, ec);
    if (!written || access(folder.c_str(), W_OK) != 0) {
        return fmt::format("--out {} cannot be written", folder.string());
    }
    return std::nullopt;
}

int BotRuns::DefaultJobs() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // The affinity mask holds only the processors this process may use: bound to 4 of 16, it gets
    // 4 jobs. If the call fails, the processors online are counted, and max turns an error of -1
    // into 1.
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return std::max(1, CPU_COUNT(&cpus));
    }
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

// The words carry --seed and not --seeds, so the worker takes the single-run path of RunBotMode.
// The tap interval is formatted with "{}", which gives the shortest text that reads back as the
// same double, such as 0.4.
std::vector<std::string> BotRuns::WorkerWords(uint64_t seed, const std::filesystem::path& linesFile) const {
    std::vector<std::string> words = {"bot",
                                      "--levels",
                                      std::to_string(_options.levels),
                                      "--seed",
                                      std::to_string(seed),
                                      "--policy",
                                      ToString(_options.policy),
                                      "--tap-interval",
                                      fmt::format("{}", _options.settings.tapIntervalSeconds)};
    const EnvironmentOptions& environment = _options.environment;
    // Options that were not given are left out, so the worker falls back on its own defaults. The
    // data folder is made absolute because these words also form the replay command, which may be
    // run from another directory.
    if (environment.dataDir) {
        words.insert(words.end(), {"--data", std::filesystem::absolute(*environment.dataDir).string()});
    }
    if (environment.ads) {
        words.insert(words.end(), {"--ads", engine::LocalAdService::ToString(*environment.ads)});
    }
    if (environment.network) {
        words.insert(words.end(), {"--network", NetworkModeName(*environment.network)});
    }
    words.insert(words.end(), {"--out", linesFile.string()});
    return words;
}

// A seed's lines are named .jsonl.part while its worker runs, then .jsonl on success or
// .failed.jsonl otherwise.
std::filesystem::path BotRuns::SeedFile(uint64_t seed, const char* ending) const {
    return _folder / fmt::format("seed-{}{}", seed, ending);
}

std::string BotRuns::ReplayCommand(uint64_t seed) const {
    std::string command = ShellWord(_program);
    for (const std::string& word : WorkerWords(seed, std::filesystem::absolute(SeedFile(seed, ".jsonl")))) {
        command += " " + ShellWord(word);
    }
    return command;
}

void BotRuns::Start(uint64_t seed) {
    Running running;
    try {
        running.worker =
            std::make_unique<BotWorker>(seed, _program, WorkerWords(seed, SeedFile(seed, ".jsonl.part")));
    } catch (const std::runtime_error& e) {
        // A worker that cannot be started costs only its seed. All its levels are counted at once
        // so that the bar can still reach its total, and the empty line prints nothing off a
        // terminal.
        Missing(seed, e.what());
        _progress.LevelsDone(_options.levels, "", "");
        return;
    }
    running.lastLevel = Clock::now();
    _running.push_back(std::move(running));
}

void BotRuns::Poll() {
    std::vector<pollfd> fds;
    for (const Running& running : _running) {
        // A worker whose pipe is finished has a negative descriptor and is left out. If that holds
        // for all of them, the sleep below keeps Run from spinning until the processes end.
        if (running.worker->Fd() >= 0) {
            fds.push_back({running.worker->Fd(), POLLIN, 0});
        }
    }
    if (!fds.empty()) {
        poll(fds.data(), fds.size(), kPollMilliseconds);
    } else {
        usleep(kPollMilliseconds * 1000);
    }
    const auto patience = std::chrono::duration<double>(_options.workerTimeoutSeconds);
    for (Running& running : _running) {
        // A hang-up counts as ready too, since poll may report a closed pipe without POLLIN and
        // ReadLines must still get to its end.
        const bool ready = std::any_of(fds.begin(), fds.end(), [&](const pollfd& fd) {
            return fd.fd == running.worker->Fd() && (fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        });
        if (ready) {
            for (const std::string& line : running.worker->ReadLines()) {
                if (line.rfind(kProgressStart, 0) == 0) {
                    ++running.levelsDone;
                    running.lastLevel = Clock::now();
                    // The worker's own "bot: " is cut off because LevelsDone prints one. Off a
                    // terminal this gives, for example, "bot: 12/100 levels: seed 7: level 2/5:
                    // ...".
                    _progress.LevelsDone(1, OutcomeOf(line),
                                         fmt::format("seed {}: {}", running.worker->Seed(),
                                                     line.substr(std::string_view("bot: ").size())));
                } else {
                    running.log += line + "\n";
                }
            }
        }
        // Only a finished level resets this clock; other output does not, so a worker that keeps
        // printing without getting anywhere is stopped as well.
        if (!running.worker->Ended() && Clock::now() - running.lastLevel > patience) {
            running.hung = true;
            running.worker->Stop();
        }
    }
    for (auto it = _running.begin(); it != _running.end();) {
        // The pipe is read to its end first, so nothing the worker said is lost.
        if (it->worker->Ended() && (it->worker->Fd() < 0 || it->hung)) {
            Finish(*it);
            // erase returns the element after the removed one, so the iterator is stepped only in
            // the other branch.
            it = _running.erase(it);
        } else {
            ++it;
        }
    }
}

void BotRuns::Finish(Running& running) {
    BotWorker& worker = *running.worker;
    const uint64_t seed = worker.Seed();
    if (!running.log.empty()) {
        WriteWhole(SeedFile(seed, ".log"), running.log);
    }
    std::error_code ec;
    const auto part = SeedFile(seed, ".jsonl.part");
    // Success alone is not enough, the lines must exist too. Aggregate reads only the .jsonl name,
    // so partial lines never enter the figures.
    if (worker.Succeeded() && std::filesystem::exists(part, ec)) {
        std::filesystem::rename(part, SeedFile(seed, ".jsonl"));
    } else {
        if (std::filesystem::exists(part, ec)) {
            // Keeping the partial lines is a best effort: with the error code given, a failed
            // rename does not throw and the seed is still recorded as missing.
            std::filesystem::rename(part, SeedFile(seed, ".failed.jsonl"), ec);
        }
        std::string why = running.hung ? fmt::format("finished no level in {} s and was stopped",
                                                     _options.workerTimeoutSeconds)
                                       : "its worker " + worker.Ending();
        // The first line the worker said joins the reason; the full text is in the seed's .log
        // file. Without a line break, find gives npos and the whole log is taken.
        const std::string log = running.log.substr(0, running.log.find('\n'));
        if (!running.hung && !log.empty()) {
            why += ": " + log;
        }
        Missing(seed, why);
    }
    // A run that ended early (no level could start) plays fewer levels than asked.
    if (running.levelsDone < _options.levels) {
        _progress.LevelsDone(_options.levels - running.levelsDone, "", "");
    }
}

void BotRuns::Missing(uint64_t seed, const std::string& why) {
    _missing.emplace_back(seed, why);
}

// Goes through the seeds in range order, whatever order their workers ended in. A seed ends up
// either played or missing: one whose lines cannot be read joins _missing here, even though its
// worker succeeded.
nlohmann::ordered_json BotRuns::Aggregate() {
    LevelAggregate aggregate;
    int played = 0;
    const SeedRange& seeds = *_options.seeds;
    for (uint64_t seed = seeds.first; seed <= seeds.last; ++seed) {
        const bool missing = std::any_of(_missing.begin(), _missing.end(),
                                         [seed](const auto& entry) { return entry.first == seed; });
        if (missing) {
            continue;
        }
        const auto file = SeedFile(seed, ".jsonl");
        try {
            aggregate.AddSeed(LevelAggregate::ReadLines(file), file.string());
            ++played;
        } catch (const LevelLineError& e) {
            Missing(seed, fmt::format("its lines cannot be read: {}", e.what()));
        }
    }
    // Seeds were recorded as their workers ended, so they are sorted by number for a stable list.
    // Starting from array() writes [] rather than null when none is missing.
    std::sort(_missing.begin(), _missing.end());
    nlohmann::ordered_json missing = nlohmann::ordered_json::array();
    for (const auto& [seed, why] : _missing) {
        missing.push_back({{"seed", seed}, {"why", why}, {"replay", ReplayCommand(seed)}});
    }
    nlohmann::ordered_json j;
    j["policy"] = ToString(_options.policy);
    j["levels"] = _options.levels;
    j["seeds"] = seeds.ToString();
    j["tapInterval"] = _options.settings.tapIntervalSeconds;
    j["dataHash"] = _dataHash.all;
    j["dataFiles"] = _dataHash.files;
    j["seedsPlayed"] = played;
    j["missing"] = std::move(missing);
    j["perLevel"] = aggregate.Levels();
    return j;
}

int BotRuns::Run() {
    // The fingerprint is taken before the first worker starts, so it is of the data as it stood
    // when the run began.
    _dataHash = DataHash::Of(BuiltInDataDir(), _options.environment.dataDir);
    _progress.Started();
    const SeedRange& seeds = *_options.seeds;
    uint64_t next = seeds.first;
    bool more = true;
    while (more || !_running.empty()) {
        // Fills the free places before each Poll: with 3 jobs and 5 seeds, seeds 1 to 3 start and
        // the fourth follows when one ends. A seed that fails to start takes no place, so the next
        // is tried at once.
        while (more && static_cast<int>(_running.size()) < _jobs) {
            Start(next);
            // Compared before next is stepped, so the last seed of the range is started too, and
            // then no more.
            more = next != seeds.last;
            ++next;
        }
        Poll();
    }
    _progress.Finished();
    // Must come before the counts below, because Aggregate can still add missing seeds.
    WriteWhole(_folder / "aggregate.json", Aggregate().dump(2) + "\n");
    std::printf("tidytrio bot: %llu of %llu seeds played, %d levels each: %s\n",
                static_cast<unsigned long long>(seeds.Count() - _missing.size()),
                static_cast<unsigned long long>(seeds.Count()), _options.levels,
                (_folder / "aggregate.json").string().c_str());
    for (const auto& [seed, why] : _missing) {
        std::fprintf(stderr, "tidytrio bot: seed %llu is missing: %s\n  replay: %s\n",
                     static_cast<unsigned long long>(seed), why.c_str(), ReplayCommand(seed).c_str());
    }
    return _missing.empty() ? 0 : 1;
}

}  // namespace app
