// The data-file mutation run: changes one value of one authored data file at a time (a --data
// overlay folder holding the changed file alone) and runs the real program on it. Every mutation
// must either stop the start with exit 2, naming the file and a field of the change, or start and let
// the bot play every level to its end; anything else (the game stopping later, a level stranded, a
// run that never ends, a crash, an error about something else) is reported and fails the run.
// The seed picks the mutations, so a run can be repeated.
//
//   data_mutations --program BIN --data DIR [--count N | --per-file N] [--seed N] [--jobs N]
//                  [--levels N] [--timeout S] [--only FILE] [--list]
//
// --count N spreads N mutations over the files (the short form the test run uses); --per-file N
// takes up to N of each file's mutations (the long form; a file with fewer gives all of its own).

#include "mutation/DataMutation.h"
#include "mutation/MutationTrial.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mutation::DataMutation;
using mutation::TrialResult;
using mutation::Verdict;

struct Options {
    fs::path program;
    fs::path data;
    size_t count = 0;
    size_t perFile = 0;
    uint64_t seed = 1;
    int jobs = 2;
    int levels = 3;
    double timeout = 120.0;
    std::string only;
    bool list = false;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "data_mutations: %s\nusage: data_mutations --program BIN --data DIR [--count N | --per-file N] "
        "[--seed N] [--jobs N] [--levels N] [--timeout S] [--only FILE] [--list]\n",
        problem.c_str());
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--list") {
            o.list = true;
            continue;
        }
        if (i + 1 >= argc) {
            Usage(word + " needs a value");
        }
        const std::string value = argv[++i];
        if (word == "--program") {
            o.program = value;
        } else if (word == "--data") {
            o.data = value;
        } else if (word == "--count") {
            o.count = std::stoul(value);
        } else if (word == "--per-file") {
            o.perFile = std::stoul(value);
        } else if (word == "--seed") {
            o.seed = std::stoull(value);
        } else if (word == "--jobs") {
            o.jobs = std::max(1, std::stoi(value));
        } else if (word == "--levels") {
            o.levels = std::max(1, std::stoi(value));
        } else if (word == "--timeout") {
            o.timeout = std::stod(value);
        } else if (word == "--only") {
            o.only = value;
        } else {
            Usage("unknown option " + word);
        }
    }
    if (o.program.empty() || o.data.empty() || (o.count == 0) == (o.perFile == 0)) {
        Usage("--program, --data and one of --count and --per-file are needed");
    }
    return o;
}

struct DataFile {
    std::string name;
    nlohmann::json doc;
    std::vector<DataMutation> mutations;
};

std::vector<DataFile> ReadFiles(const Options& o) {
    std::vector<DataFile> files;
    for (const auto& entry : fs::directory_iterator(o.data)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || (!o.only.empty() && name != o.only)) {
            continue;
        }
        // The bot's own settings are no game data: the game never reads them, and the bot refuses a
        // bad one at its own start (its settings test checks that).
        if (name == "bot.json") {
            continue;
        }
        std::ifstream in(entry.path());
        DataFile file{name, nlohmann::json::parse(in), {}};
        file.mutations = mutation::MutationsOf(name, file.doc);
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const DataFile& a, const DataFile& b) { return a.name < b.name; });
    return files;
}

struct Job {
    const DataFile* file;
    const DataMutation* mutation;
    TrialResult result;
};

// FNV-1a: the same on every platform, unlike std::hash.
uint64_t HashOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

// Each file draws from its own stream of the seed, so adding a file changes no other file's draw.
std::vector<Job> Choose(const std::vector<DataFile>& files, const Options& o) {
    std::vector<Job> jobs;
    for (size_t f = 0; f < files.size(); ++f) {
        size_t take = o.perFile;
        if (o.count) {
            take = o.count / files.size() + (f < o.count % files.size() ? 1 : 0);
        }
        const uint64_t stream = o.seed ^ HashOf(files[f].name);
        for (size_t i : mutation::Pick(files[f].mutations.size(), take, stream)) {
            jobs.push_back({&files[f], &files[f].mutations[i], {}});
        }
    }
    return jobs;
}

void RunAll(std::vector<Job>& jobs, const Options& o, const fs::path& work) {
    std::atomic<size_t> next{0}, done{0};
    std::mutex progress;
    auto worker = [&](int id) {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            mutation::TrialOptions trial{o.program, work / std::to_string(id), o.levels, o.timeout};
            jobs[i].result = mutation::RunTrial(jobs[i].file->doc, *jobs[i].mutation, trial);
            const size_t finished = ++done;
            if (finished % 100 == 0 || finished == jobs.size()) {
                std::lock_guard lock(progress);
                std::fprintf(stderr, "data_mutations: %zu of %zu tried\n", finished, jobs.size());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int id = 0; id < o.jobs; ++id) {
        threads.emplace_back(worker, id);
    }
    for (auto& t : threads) {
        t.join();
    }
}

bool IsOther(Verdict v) {
    return v != Verdict::Refused && v != Verdict::Played;
}

int Report(const std::vector<Job>& jobs) {
    struct Counts {
        int tried = 0, refused = 0, played = 0, other = 0;
    };
    std::map<std::string, Counts> byFile;
    Counts total;
    for (const Job& job : jobs) {
        for (Counts* c : {&byFile[job.file->name], &total}) {
            ++c->tried;
            c->refused += job.result.verdict == Verdict::Refused;
            c->played += job.result.verdict == Verdict::Played;
            c->other += IsOther(job.result.verdict);
        }
    }
    std::printf("%-16s %7s %9s %8s %7s\n", "file", "tried", "refused", "played", "other");
    for (const auto& [name, c] : byFile) {
        std::printf("%-16s %7d %9d %8d %7d\n", name.c_str(), c.tried, c.refused, c.played, c.other);
    }
    std::printf("%-16s %7d %9d %8d %7d\n", "all", total.tried, total.refused, total.played, total.other);
    for (const Job& job : jobs) {
        if (IsOther(job.result.verdict)) {
            std::printf("%s: %s: %s\n", ToString(job.result.verdict), Describe(*job.mutation).c_str(),
                        job.result.detail.c_str());
        }
    }
    return total.other == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Parse(argc, argv);
    const std::vector<DataFile> files = ReadFiles(o);
    std::vector<Job> jobs = Choose(files, o);
    if (o.list) {
        for (const Job& job : jobs) {
            std::printf("%s\n", Describe(*job.mutation).c_str());
        }
        return 0;
    }
    char pattern[] = "/tmp/data_mutations.XXXXXX";
    if (!mkdtemp(pattern)) {
        Usage("cannot make a work folder under /tmp");
    }
    const fs::path work = pattern;
    std::printf("data_mutations: %zu mutations of %zu files, seed %llu, %d levels each\n", jobs.size(),
                files.size(), static_cast<unsigned long long>(o.seed), o.levels);
    std::fflush(stdout);
    RunAll(jobs, o, work);
    std::error_code ec;
    fs::remove_all(work, ec);
    return Report(jobs);
}
