#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Carries service callbacks to the main thread. Any thread may post; the runtime delivers once a
// frame, so a callback never runs inside the call that caused it.
class CallbackQueue {
public:
    using Callback = std::function<void()>;

    CallbackQueue() = default;
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    // Safe from any thread.
    void Post(Callback callback);
    // The callback is dropped, not run, if the guard's owner is gone by delivery time; a service posts
    // with a guard it owns, so a replaced or destroyed service never calls back.
    void Post(std::weak_ptr<const void> guard, Callback callback);

    // Main thread: runs, in posting order, every callback posted before this call; those posted while
    // it runs wait for the next delivery. Returns how many ran.
    size_t Deliver();
    size_t Pending() const;

private:
    struct Entry {
        Callback callback;
        std::weak_ptr<const void> guard;
        bool guarded = false;
    };
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

}  // namespace engine
