#pragma once

#include "engine/core/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Text values of an attribution event, or of conversion data, in order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The install-attribution service. Callbacks are raised on the main thread in a frame after the call
// that caused them.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void SetDebug(bool debug) = 0;
    // With conversionData set, the conversion callbacks follow Start.
    virtual void Initialize(const std::string& devKey, const std::string& appId, bool conversionData) = 0;
    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;

    Event<const AttributionValues&> OnConversionData;
    Event<const std::string&> OnConversionDataFailed;
    Event<const AttributionValues&> OnAppOpenAttribution;
    Event<const std::string&> OnAppOpenAttributionFailed;
};

}  // namespace engine
