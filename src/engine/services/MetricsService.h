#pragma once

#include "engine/services/AnalyticsEvent.h"

#include <string>

namespace engine {

// The event-metrics service: takes every report with its typed parameters and buffers it until
// flushed.
class MetricsService {
public:
    virtual ~MetricsService() = default;

    virtual void ReportEvent(const std::string& name, const EventParameters& parameters) = 0;
    // Sends the buffered events now.
    virtual void Flush() = 0;
};

}  // namespace engine
