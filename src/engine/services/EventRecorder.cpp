/*
 * Logs and stores events until Take moves them out; Named copies its matches and leaves the queue
 * as it was.
 */
#include "engine/services/EventRecorder.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

void EventRecorder::Record(AnalyticsEvent event) {
    // Logged first, because the next line moves the event's contents away.
    Log::Info("{}: {}", _sinkName, Describe(event));
    _events.push_back(std::move(event));
}

std::vector<AnalyticsEvent> EventRecorder::Take() {
    return std::exchange(_events, {});
}

std::vector<AnalyticsEvent> EventRecorder::Named(const std::string& name) const {
    std::vector<AnalyticsEvent> named;
    for (const auto& event : _events) {
        if (event.name == name) {
            named.push_back(event);
        }
    }
    return named;
}

}  // namespace engine
