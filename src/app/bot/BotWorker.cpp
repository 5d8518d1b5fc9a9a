/*
 * Starts a child process, gathers its stderr through a pipe and keeps the status it ends with.
 * ReadLines takes output until the pipe closes and _fd becomes -1, while Ended and Stop reap the
 * process and fill _status. The two run independently: output can still wait in the pipe after the
 * process was reaped. Succeeded and Ending just read _status, so one of Ended or Stop has to fill
 * it first.
 */
#include "app/bot/BotWorker.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace app {
namespace {

// posix_spawn's file actions, freed however the start ends.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&_actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&_actions); }
    // A copy would destroy the same file actions twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

}  // namespace

BotWorker::BotWorker(uint64_t seed, const std::string& program, const std::vector<std::string>& words)
    : _seed(seed) {
    int fds[2];
    // Close-on-exec: no other worker inherits this worker's pipe, so each pipe closes with its own.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(
            fmt::format("a pipe for the worker of seed {}: {}", seed, std::strerror(errno)));
    }
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The descriptor dup2 makes does not carry close-on-exec, so stderr survives the exec while
    // both original pipe ends close.
    posix_spawn_file_actions_adddup2(actions.Get(), fds[1], STDERR_FILENO);
    std::vector<std::string> all = {program};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, which must stay unchanged until the spawn returns.
    for (std::string& word : all) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // posix_spawn returns its error number, so the message below uses that and not errno.
    const int error = posix_spawn(&_pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    // While the parent held a write end, read would never report end of file.
    close(fds[1]);
    if (error != 0) {
        close(fds[0]);
        throw std::runtime_error(fmt::format("the worker of seed {} cannot be started ({}): {}", seed,
                                             program, std::strerror(error)));
    }
    _fd = fds[0];
}

BotWorker::~BotWorker() {
    if (!_status) {
        Stop();
    }
    if (_fd >= 0) {
        close(_fd);
    }
}

std::vector<std::string> BotWorker::ReadLines() {
    std::vector<std::string> lines;
    if (_fd < 0) {
        return lines;
    }
    char buffer[4096];
    // One read per call: with an empty pipe whose write end is open it blocks, so wait on Fd
    // first.
    const ssize_t got = read(_fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
        return lines;
    }
    if (got <= 0) {
        close(_fd);
        _fd = -1;
    } else {
        _partial.append(buffer, static_cast<size_t>(got));
    }
    // After "ab\ncd" the line "ab" is handed over and "cd" stays in _partial.
    for (size_t end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
        lines.push_back(_partial.substr(0, end));
        _partial.erase(0, end + 1);
    }
    if (_fd < 0 && !_partial.empty()) {
        lines.push_back(std::move(_partial));
        _partial.clear();
    }
    return lines;
}

bool BotWorker::Ended() {
    if (_status) {
        return true;
    }
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = status;
    }
    return _status.has_value();
}

void BotWorker::Stop() {
    // A reaped pid may already belong to another process, so it must not be signalled again.
    if (_status) {
        return;
    }
    kill(_pid, SIGKILL);
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _status = status;
}

bool BotWorker::Succeeded() const {
    return _status && WIFEXITED(*_status) && WEXITSTATUS(*_status) == 0;
}

std::string BotWorker::Ending() const {
    if (!_status) {
        return "is still running";
    }
    if (WIFSIGNALED(*_status)) {
        const int signal = WTERMSIG(*_status);
        return fmt::format("was stopped by signal {} ({})", signal, strsignal(signal));
    }
    return fmt::format("exited with code {}", WEXITSTATUS(*_status));
}

}  // namespace app
