#include "platform/desktop/XdgAddressOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::desktop {

struct XdgAddressOpener::Children {
    std::mutex mutex;
    int running = 0;
    // Exit statuses of children reaped since the last look, and the addresses they opened.
    std::vector<std::pair<std::string, int>> failed;
};

namespace {

constexpr const char* kProgram = "xdg-open";

// The browser gets none of the game's files (its store, the X connection) and starts with the
// signals as a fresh program has them, not the game's quit handlers or blocked set.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP}) {
            sigaddset(&defaults, signal);
        }
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

XdgAddressOpener::XdgAddressOpener() : _children(std::make_shared<Children>()) {}

XdgAddressOpener::~XdgAddressOpener() = default;

int XdgAddressOpener::Running() {
    std::vector<std::pair<std::string, int>> failed;
    int running = 0;
    {
        std::lock_guard lock(_children->mutex);
        failed.swap(_children->failed);
        running = _children->running;
    }
    for (const auto& [address, status] : failed) {
        engine::Log::Warning(
            "Address opener: {} ended with status {} for '{}'; the browser may not have opened", kProgram,
            status, address);
    }
    return running;
}

bool XdgAddressOpener::Launch(const std::string& address) {
    Running();
    SpawnSetup setup;
    std::string program = kProgram;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, kProgram, &setup.actions, &setup.attributes, argv, environ);
    if (error != 0) {
        engine::Log::Warning("Address opener: {} could not be started ({}); '{}' is not opened", kProgram,
                             std::strerror(error), address);
        return false;
    }
    {
        std::lock_guard lock(_children->mutex);
        ++_children->running;
    }
    // The thread owns its share of the record, so it may end after the opener (or never, for a
    // browser that stays in the foreground: the program does not wait for it at its end).
    std::thread([children = _children, pid, address] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(children->mutex);
        --children->running;
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (code != 0) {
            children->failed.emplace_back(address, code);
        }
    }).detach();
    return true;
}

}  // namespace platform::desktop
