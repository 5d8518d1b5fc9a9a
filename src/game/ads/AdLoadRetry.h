#pragma once

#include <optional>

namespace engine {
class RandomStream;
}

namespace game::ads {

// The loading state of one full-screen ad type: one load in flight at most, and the wait before the
// next try after failures. The first retry waits the base delay; the n-th consecutive one waits a draw
// in [d/2, d], d = min(max, base * 2^(n-1)), so many players do not retry in step; a success resets it.
class AdLoadRetry {
public:
    AdLoadRetry(float baseDelay, float maxDelay) : _baseDelay(baseDelay), _maxDelay(maxDelay) {}

    // A load may start: none is in flight and no retry is waiting.
    bool CanLoad() const { return !_inFlight && !_retryDue; }
    void Started() { _inFlight = true; }
    bool InFlight() const { return _inFlight; }
    void Succeeded();
    // Records the failure and returns the seconds of real time to wait before the retry, due at
    // now + that wait.
    float Failed(engine::RandomStream& random, double now);
    // The waited retry starts now.
    void RetryStarts() { _retryDue.reset(); }

    // Consecutive failures since the last success.
    int Failures() const { return _failures; }
    // Real time at which the waiting retry is due, if one waits.
    std::optional<double> RetryDue() const { return _retryDue; }

private:
    float _baseDelay;
    float _maxDelay;
    bool _inFlight = false;
    int _failures = 0;
    std::optional<double> _retryDue;
};

}  // namespace game::ads
