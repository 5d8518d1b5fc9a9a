#include "mutation/MutationTrial.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace mutation {
namespace {

namespace fs = std::filesystem;

// A run past this much memory is stopped: a data file must not make the game eat the machine.
constexpr long kMostResidentKiB = 3L * 1024 * 1024;

struct ChildResult {
    bool timedOut = false;
    bool tooBig = false;
    int exitCode = -1;  // -1: killed by a signal
    int signal = 0;
};

long ResidentKiB(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the program with its output in files, killing it (by its own id) past the time or memory limit.
ChildResult RunChild(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
                     double timeoutSeconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ChildResult result;
    if (spawned != 0) {
        result.exitCode = 127;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        result.timedOut = std::chrono::steady_clock::now() > deadline;
        result.tooBig = ResidentKiB(pid) > kMostResidentKiB;
        if (result.timedOut || result.tooBig) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line of the program's output that says why it stopped, else the output's last line.
std::string StopLine(const std::string& err) {
    std::istringstream lines(err);
    std::string line, last, found;
    while (std::getline(lines, line)) {
        if (line.rfind("tidytrio: ", 0) == 0 && found.empty()) {
            found = line;
        }
        if (!line.empty()) {
            last = line;
        }
    }
    return found.empty() ? last : found;
}

std::string ExitText(const ChildResult& r) {
    return r.signal ? "killed by signal " + std::to_string(r.signal) : "exit " + std::to_string(r.exitCode);
}

// True when the message names a field at the start of `rest`: `field` followed by the end, a space, a
// dot or an index.
bool StartsWithField(const std::string& rest, const std::string& field) {
    if (field.empty() || rest.rfind(field, 0) != 0) {
        return false;
    }
    return rest.size() == field.size() || rest[field.size()] == ' ' || rest[field.size()] == '.' ||
           rest[field.size()] == '[';
}

bool MentionsWord(const std::string& text, const std::string& word) {
    if (word.empty()) {
        return false;
    }
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const auto boundary = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; };
        const bool before = at == 0 || boundary(text[at - 1]);
        const bool after = at + word.size() == text.size() || boundary(text[at + word.size()]);
        if (before && after) {
            return true;
        }
    }
    return false;
}

// Whether a word of the text names the node at nodePath ("Canvas/Board/PauseBtn"), the node around
// it, or one inside it (with a field after a dot: "Canvas/Board/PauseBtn.rect").
bool NamesNode(const std::string& text, const std::string& nodePath) {
    if (nodePath.empty()) {
        return false;
    }
    const std::string parent =
        nodePath.substr(0, nodePath.rfind('/') == std::string::npos ? 0 : nodePath.rfind('/'));
    std::string word;
    std::istringstream words(text);
    while (words >> word) {
        word = word.substr(
            word.find_first_not_of("(\"") == std::string::npos ? 0 : word.find_first_not_of("(\""));
        const std::string node = word.substr(0, word.find_first_of(".)\","));
        if (node.empty()) {
            continue;
        }
        if (node == nodePath || node == parent || node.rfind(nodePath + "/", 0) == 0) {
            return true;
        }
    }
    return false;
}

// More lines than this in one run: something repeats every frame.
constexpr size_t kMostLogLines = 200;

size_t LinesOf(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The verdict on a run that should go on without stopping, or none when it did.
std::optional<TrialResult> Misbehaved(const ChildResult& run, const std::string& err, const char* what) {
    const std::string name = what;
    if (run.timedOut) {
        return TrialResult{Verdict::NeverFinished, name + " went past its time limit"};
    }
    if (run.tooBig) {
        return TrialResult{Verdict::Crashed, name + " went past 3 GB of memory"};
    }
    if (run.exitCode == 2) {
        return TrialResult{Verdict::StoppedInPlay, name + ": " + StopLine(err)};
    }
    if (run.exitCode != 0) {
        return TrialResult{Verdict::Crashed, name + ": " + ExitText(run) + ": " + StopLine(err)};
    }
    if (LinesOf(err) > kMostLogLines) {
        return TrialResult{Verdict::FloodsTheLog,
                           name + " logged " + std::to_string(LinesOf(err)) + " lines"};
    }
    return std::nullopt;
}

// The bot plays its levels; each must end complete or failed.
TrialResult PlayPhase(const TrialOptions& o, const fs::path& data) {
    const fs::path lines = o.work / "levels.jsonl";
    const ChildResult play = RunChild({o.program.string(), "bot", "--levels", std::to_string(o.levels),
                                       "--seed", "1", "--data", data.string(), "--out", lines.string()},
                                      o.work / "bot.out", o.work / "bot.err", o.timeoutSeconds);
    if (auto bad = Misbehaved(play, ReadText(o.work / "bot.err"), "the bot's run")) {
        return *bad;
    }
    std::istringstream levels(ReadText(lines));
    std::string line;
    int played = 0;
    while (std::getline(levels, line)) {
        const auto level = nlohmann::json::parse(line, nullptr, false);
        const std::string outcome = level.is_object() ? level.value("outcome", "?") : "?";
        if (outcome != "LevelComplete" && outcome != "LevelFailed") {
            return {Verdict::Stranded, "level " + std::to_string(played + 1) + " ended " + outcome};
        }
        ++played;
    }
    if (played != o.levels) {
        return {Verdict::Stranded,
                std::to_string(played) + " of " + std::to_string(o.levels) + " levels played"};
    }
    return {Verdict::Played, ""};
}

// The store the start left (the first level begun) is opened again after a tap: the saved level
// must be rebuilt from the same data without stopping or flooding the log.
std::optional<TrialResult> RelaunchPhase(const TrialOptions& o, const fs::path& data) {
    const fs::path script = o.work / "relaunch.txt";
    std::ofstream(script) << "{\"do\":\"settle\"}\n{\"do\":\"tapGroup\",\"group\":0}\n"
                             "{\"do\":\"relaunch\"}\n{\"do\":\"wait\",\"seconds\":2}\n";
    const ChildResult run =
        RunChild({o.program.string(), "--headless", "--seed", "1", "--data", data.string(), "--store",
                  (o.work / "store").string(), "--script", script.string()},
                 o.work / "relaunch.out", o.work / "relaunch.err", o.timeoutSeconds);
    return Misbehaved(run, ReadText(o.work / "relaunch.err"), "a relaunch");
}

}  // namespace

const char* ToString(Verdict verdict) {
    switch (verdict) {
        case Verdict::Refused:
            return "refused naming file and field";
        case Verdict::Played:
            return "played to the end";
        case Verdict::RefusedAsOther:
            return "refused naming another file or field";
        case Verdict::StoppedInPlay:
            return "stopped in play";
        case Verdict::Stranded:
            return "stranded";
        case Verdict::NeverFinished:
            return "never finished";
        case Verdict::FloodsTheLog:
            return "floods the log";
        case Verdict::Crashed:
            return "crashed";
    }
    return "?";
}

bool NamesFileAndField(const std::string& message, const DataMutation& m) {
    const std::string marker = "bad game data: ";
    const size_t at = message.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    const std::string rest = message.substr(at + marker.size());
    const std::string own = m.file + ": ";
    if (rest.rfind(own, 0) != 0) {
        // A check across files names the other file's field, and this file with what of it is meant.
        return MentionsWord(rest, m.file) && (NamesNode(rest, m.nodePath) || MentionsWord(rest, m.original) ||
                                              (!m.path.empty() && MentionsWord(rest, m.path.back())));
    }
    const std::string error = rest.substr(own.size());
    // The whole file changed, or grown past the reader's size limit: the file is the field.
    if (m.path.empty() || error.rfind("is not valid JSON: text of", 0) == 0) {
        return true;
    }
    // The field itself, a field inside it, or one around it (a record the change made wrong).
    for (nlohmann::json::json_pointer p = m.path; !p.empty(); p = p.parent_pointer()) {
        if (StartsWithField(error, FieldOf(p))) {
            return true;
        }
    }
    // A check across fields names its partner and mentions the changed one; a UI node is named by
    // its path of names.
    return MentionsWord(error, m.path.back()) || NamesNode(error, m.nodePath);
}

TrialResult RunTrial(const nlohmann::json& doc, const DataMutation& m, const TrialOptions& o) {
    const fs::path data = o.work / "data";
    fs::create_directories(data);
    fs::create_directories(o.work / "store");
    {
        std::ofstream out(data / m.file, std::ios::binary);
        out << Apply(doc, m).dump(1);
    }
    const ChildResult start = RunChild({o.program.string(), "--headless", "--seed", "1", "--seconds", "0",
                                        "--data", data.string(), "--store", (o.work / "store").string()},
                                       o.work / "start.out", o.work / "start.err", o.timeoutSeconds);
    TrialResult result;
    if (start.timedOut) {
        result = {Verdict::NeverFinished, "the start went past its time limit"};
    } else if (start.tooBig) {
        result = {Verdict::Crashed, "the start went past 3 GB of memory"};
    } else if (start.exitCode == 2) {
        const std::string line = StopLine(ReadText(o.work / "start.err"));
        result = {NamesFileAndField(line, m) ? Verdict::Refused : Verdict::RefusedAsOther, line};
    } else if (start.exitCode != 0) {
        result = {Verdict::Crashed,
                  "the start: " + ExitText(start) + ": " + StopLine(ReadText(o.work / "start.err"))};
    } else if (auto bad = RelaunchPhase(o, data)) {
        result = *bad;
    } else {
        result = PlayPhase(o, data);
    }
    std::error_code ec;
    fs::remove_all(o.work, ec);
    return result;
}

}  // namespace mutation
