#pragma once

#include "engine/services/AnalyticsService.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/EventRecorder.h"

#include <memory>

namespace engine {

// Keeps the events in memory (one log line each); its dependency check answers the status that is set
// (Available by default).
class LocalAnalyticsService : public AnalyticsService {
public:
    explicit LocalAnalyticsService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

    void CheckDependencies() override;
    void LogEvent(const std::string& name, const EventParameters& parameters) override {
        _recorder.Record({name, parameters});
    }

    void SetDependencyStatus(DependencyStatus status) { _status = status; }
    EventRecorder& Recorder() { return _recorder; }
    const std::vector<AnalyticsEvent>& Events() const { return _recorder.Events(); }

private:
    CallbackQueue& _mainThread;
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    DependencyStatus _status = DependencyStatus::Available;
    EventRecorder _recorder{"Analytics"};
};

}  // namespace engine
