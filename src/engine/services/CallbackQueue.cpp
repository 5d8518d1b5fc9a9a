/*
 * Callbacks collect under a mutex and are delivered in batches swapped out of the shared list.
 */
#include "engine/services/CallbackQueue.h"

#include <utility>

namespace engine {

void CallbackQueue::Post(Callback callback) {
    std::lock_guard lock(_mutex);
    _entries.push_back(Entry{std::move(callback), {}, false});
}

void CallbackQueue::Post(std::weak_ptr<const void> guard, Callback callback) {
    std::lock_guard lock(_mutex);
    _entries.push_back(Entry{std::move(callback), std::move(guard), true});
}

size_t CallbackQueue::Deliver() {
    std::vector<Entry> batch;
    {
        std::lock_guard lock(_mutex);
        // Swapping lets the callbacks run with the mutex released, so one that posts again doesn't
        // deadlock.
        batch.swap(_entries);
    }
    size_t ran = 0;
    for (auto& entry : batch) {
        // The lock keeps the owner alive while its callback runs.
        auto owner = entry.guard.lock();
        // An unguarded entry also locks to null, so the flag tells it from one whose owner is
        // gone.
        if (entry.guarded && !owner) {
            continue;
        }
        entry.callback();
        ++ran;
    }
    return ran;
}

size_t CallbackQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

}  // namespace engine
