/*
 * Answers a dependency check through the callback queue, with the status held when asked.
 */
#include "engine/services/LocalAnalyticsService.h"

namespace engine {

void LocalAnalyticsService::CheckDependencies() {
    const DependencyStatus status = _status;
    _mainThread.Post(_guard, [this, status] { OnDependenciesChecked.Raise(status); });
}

}  // namespace engine
