#include "game/ads/AdLoadRetry.h"

#include "engine/core/RandomStream.h"

#include <algorithm>
#include <cmath>

namespace game::ads {

void AdLoadRetry::Succeeded() {
    _inFlight = false;
    _failures = 0;
    _retryDue.reset();
}

float AdLoadRetry::Failed(engine::RandomStream& random, double now) {
    _inFlight = false;
    ++_failures;
    float wait = _baseDelay;
    if (_failures > 1) {
        // The exponent is capped so the doubling cannot overflow; the cap on the delay rules anyway.
        const int doublings = std::min(_failures - 1, 30);
        const float grown = std::min(_maxDelay, _baseDelay * std::ldexp(1.0f, doublings));
        wait = random.Range(grown * 0.5f, grown);
    }
    _retryDue = now + static_cast<double>(wait);
    return wait;
}

}  // namespace game::ads
