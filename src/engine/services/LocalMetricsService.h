#pragma once

#include "engine/services/EventRecorder.h"
#include "engine/services/MetricsService.h"

namespace engine {

// Keeps the reports in memory (one log line each) and counts the flushes.
class LocalMetricsService : public MetricsService {
public:
    void ReportEvent(const std::string& name, const EventParameters& parameters) override {
        _recorder.Record({name, parameters});
    }
    void Flush() override { ++_flushCount; }

    EventRecorder& Recorder() { return _recorder; }
    const std::vector<AnalyticsEvent>& Events() const { return _recorder.Events(); }
    int FlushCount() const { return _flushCount; }

private:
    EventRecorder _recorder{"Metrics"};
    int _flushCount = 0;
};

}  // namespace engine
