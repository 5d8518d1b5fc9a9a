/*
 * Initialisation only queues its completion; the flag is set just before the event, so handlers
 * already see IsInitialized() true.
 */
#include "engine/services/LocalSocialEventsService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalSocialEventsService::Initialize(const std::string& appId) {
    Log::Info("Social events: initialising app '{}'", appId);
    _mainThread.Post(_guard, [this] {
        _initialized = true;
        OnInitComplete.Raise();
    });
}

}  // namespace engine
