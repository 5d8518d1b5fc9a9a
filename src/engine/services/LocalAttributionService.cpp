/*
 * Holds the settings from Initialize until Start acts on them, and turns sent events into recorder
 * entries. Initialize has to come before Start, which reads the app id and the conversion flag
 * only once.
 */
#include "engine/services/LocalAttributionService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalAttributionService::Initialize(const std::string& devKey, const std::string& appId,
                                         bool conversionData) {
    _devKey = devKey;
    _appId = appId;
    _conversionData = conversionData;
}

void LocalAttributionService::Start() {
    // A second Start does nothing, so the organic install is reported at most once.
    if (_started) {
        return;
    }
    _started = true;
    if (_debug) {
        Log::Info("Attribution: started (app '{}')", _appId);
    }
    if (_conversionData) {
        _mainThread.Post(_guard, [this] { OnConversionData.Raise({{"af_status", "Organic"}}); });
    }
}

void LocalAttributionService::SendEvent(const std::string& name, const AttributionValues& values) {
    EventParameters parameters;
    for (const auto& [key, value] : values) {
        parameters.push_back({key, value});
    }
    _recorder.Record({name, std::move(parameters)});
}

}  // namespace engine
