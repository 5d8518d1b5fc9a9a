#pragma once

#include "engine/core/Event.h"
#include "engine/services/AnalyticsEvent.h"

#include <string>

namespace engine {

// The analytics service. It is usable once its dependency check reports Available; the game keeps
// that readiness itself. Callbacks are raised on the main thread in a frame after the call.
class AnalyticsService {
public:
    enum class DependencyStatus {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableMissing = 2,
        UnavailableOther = 3
    };

    // The service's own names for its purchase report and that report's parameters.
    static constexpr const char* PurchaseEvent = "purchase";
    static constexpr const char* ValueParameter = "value";
    static constexpr const char* CurrencyParameter = "currency";
    static constexpr const char* LocationParameter = "location";
    static constexpr const char* AffiliationParameter = "affiliation";

    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs; OnDependenciesChecked follows.
    virtual void CheckDependencies() = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;

    Event<DependencyStatus> OnDependenciesChecked;
};

}  // namespace engine
