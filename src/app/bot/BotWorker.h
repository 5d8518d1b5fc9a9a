#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One worker process of a run of many seeds: the program itself, started with the words of a
// one-seed bot run. Its stderr comes back through a pipe, line by line; its stdout goes nowhere.
class BotWorker {
public:
    // Starts the program with the words. Throws std::runtime_error when it cannot be started.
    BotWorker(uint64_t seed, const std::string& program, const std::vector<std::string>& words);
    // A worker still running is stopped: nothing outlives the run that started it.
    ~BotWorker();
    BotWorker(const BotWorker&) = delete;
    BotWorker& operator=(const BotWorker&) = delete;

    uint64_t Seed() const { return _seed; }
    // The pipe's end to wait on; -1 once it has closed.
    int Fd() const { return _fd; }
    // What the pipe holds now, as whole lines (a last part without its end waits for the next
    // read, or is handed over when the pipe closes).
    std::vector<std::string> ReadLines();
    // True once the process has ended (its status is then kept).
    bool Ended();
    // Stops the process for good (SIGKILL) and waits for it.
    void Stop();
    // The process ended with exit code 0.
    bool Succeeded() const;
    // How it ended, in words: "exited with code 1", "was stopped by signal 9 (Killed)".
    std::string Ending() const;

private:
    uint64_t _seed;
    pid_t _pid = -1;
    int _fd = -1;
    std::string _partial;
    std::optional<int> _status;  // waitpid's, once ended
};

}  // namespace app
