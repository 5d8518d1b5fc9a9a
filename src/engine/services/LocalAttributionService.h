#pragma once

#include "engine/services/AttributionService.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/EventRecorder.h"

#include <memory>

namespace engine {

// Keeps the events in memory (one log line each). A desktop install has no campaign: once started it
// reports an organic install to a game that asked for conversion data.
class LocalAttributionService : public AttributionService {
public:
    explicit LocalAttributionService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

    void SetDebug(bool debug) override { _debug = debug; }
    void Initialize(const std::string& devKey, const std::string& appId, bool conversionData) override;
    void Start() override;
    bool IsStarted() const override { return _started; }
    void SendEvent(const std::string& name, const AttributionValues& values) override;

    EventRecorder& Recorder() { return _recorder; }
    const std::vector<AnalyticsEvent>& Events() const { return _recorder.Events(); }
    bool Debug() const { return _debug; }
    const std::string& DevKey() const { return _devKey; }

private:
    CallbackQueue& _mainThread;
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    EventRecorder _recorder{"Attribution"};
    std::string _devKey;
    std::string _appId;
    bool _debug = false;
    bool _conversionData = false;
    bool _started = false;
};

}  // namespace engine
