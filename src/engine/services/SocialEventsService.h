#pragma once

#include "engine/core/Event.h"
#include "engine/services/AnalyticsEvent.h"

#include <string>

namespace engine {

// A social platform's app-events service. Callbacks are raised on the main thread in a frame after
// the call that caused them.
class SocialEventsService {
public:
    virtual ~SocialEventsService() = default;

    // OnInitComplete follows.
    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogAppEvent(const std::string& name, const EventParameters& parameters) = 0;

    Event<> OnInitComplete;
    // The service covers the game with its own screen (false) or gives it back (true).
    Event<bool> OnHideGame;
};

}  // namespace engine
