/*
 * Completes initialisation through the shared callback queue, while app events go straight into
 * the recorder, whether or not initialisation has finished.
 */
#pragma once

#include "engine/services/CallbackQueue.h"
#include "engine/services/EventRecorder.h"
#include "engine/services/SocialEventsService.h"

#include <memory>

namespace engine {

// Keeps the app events in memory (one log line each); initialises with nobody logged in.
class LocalSocialEventsService : public SocialEventsService {
public:
    explicit LocalSocialEventsService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsLoggedIn() const override { return false; }
    void LogAppEvent(const std::string& name, const EventParameters& parameters) override {
        _recorder.Record({name, parameters});
    }

    EventRecorder& Recorder() { return _recorder; }
    const std::vector<AnalyticsEvent>& Events() const { return _recorder.Events(); }

private:
    CallbackQueue& _mainThread;
    // Passed along with the posted callback, which captures this. It is released with the service,
    // so a callback still queued then can be dropped rather than run on a destroyed object.
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    EventRecorder _recorder{"Social events"};
    bool _initialized = false;
};

}  // namespace engine
