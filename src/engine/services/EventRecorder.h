#pragma once

#include "engine/services/AnalyticsEvent.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The in-memory queue behind each local report sink: keeps every event in arrival order and logs a
// line for each, so tests and the developer see what the game reported.
class EventRecorder {
public:
    explicit EventRecorder(std::string sinkName) : _sinkName(std::move(sinkName)) {}

    void Record(AnalyticsEvent event);
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    // Hands the queued events over (to an uploader) and empties the queue.
    std::vector<AnalyticsEvent> Take();
    // Events of this name, in arrival order.
    std::vector<AnalyticsEvent> Named(const std::string& name) const;

private:
    std::string _sinkName;
    std::vector<AnalyticsEvent> _events;
};

}  // namespace engine
