/*
 * Works as a small state machine stepped by Advance, which records the time it is given and sends
 * a request once the next check is due. The answer arrives in OnAnswer, which settles the online
 * state and the failure count and sets the next due time through Wait. The remaining calls only
 * move that due time or drop the request, so a check starts nowhere but in Advance.
 */
#include "engine/services/ConnectivityProber.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

ConnectivityProber::ConnectivityProber(HttpClient& http, RandomStream& random,
                                       ConnectivityProberSettings settings)
    : _http(http), _random(random), _settings(std::move(settings)) {
    if (_settings.address.empty()) {
        _online = true;
        Log::Info("Connectivity: no address to check; the internet counts as reachable");
    }
}

Reachability ConnectivityProber::InternetReachability() const {
    return _online ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
}

void ConnectivityProber::Advance(double realTime) {
    _now = realTime;
    // The due time stays in the past while a request runs, so InFlight() is what stops a second
    // one on the next frame.
    if (_settings.address.empty() || _background || InFlight() || _now < _nextCheck) {
        return;
    }
    Send();
}

void ConnectivityProber::SetInBackground(bool background) {
    if (_background == background) {
        return;
    }
    _background = background;
    if (background) {
        _inFlight.Unsubscribe();  // an answer that started before the pause says little now
    } else {
        _nextCheck = _now;  // one check on return
    }
}

void ConnectivityProber::CheckSoon() {
    // A player tapping again and again gets no more than one check per shortest wait.
    if (!_online && !InFlight()) {
        // Only ever brings the check forward. With the last one sent at 100, a 3 s shortest wait
        // and the next due at 140, a call at 101 gives 103 and a call at 110 gives 110.
        _nextCheck = std::min(_nextCheck, std::max(_now, _lastSent + _settings.retryMinSeconds));
    }
}

void ConnectivityProber::Send() {
    _lastSent = _now;
    HttpRequest request = HttpRequest::Get(_settings.address);
    request.timeout = std::chrono::milliseconds(std::lround(_settings.timeoutSeconds * 1000.0));
    _inFlight = _http.Send(std::move(request), [this](const HttpResponse& response) { OnAnswer(response); });
}

void ConnectivityProber::OnAnswer(const HttpResponse& response) {
    _inFlight = Subscription();
    // The status must match exactly: with the default 204, a 200 fails. HttpError::Status is let
    // through so that an error code can be the expected one.
    const bool expected =
        response.status == _settings.expectedStatus && (response.Ok() || response.error == HttpError::Status);
    if (expected) {
        if (!_online) {
            Log::Info("Connectivity: online ({} from {})", response.status, _settings.address);
        }
        _online = true;
        _failures = 0;
        Wait(_settings.checkIntervalSeconds);
        return;
    }
    ++_failures;
    const std::string what = response.status != 0 && response.error != HttpError::Timeout
                                 ? "status " + std::to_string(response.status)
                                 : std::string(ToString(response.error)) + " " + response.errorText;
    // Once offline, further failures take the other branch, so the warning appears once per
    // outage.
    if (_failures >= 2 && _online) {
        Log::Warning("Connectivity: offline after {} failed checks of {} (last: {})", _failures,
                     _settings.address, what);
        _online = false;
    } else {
        Log::Info("Connectivity: check {} of {} failed ({})", _failures, _settings.address, what);
    }
    // With the defaults, failures one to six give 3, 6, 12, 24, 48 and 96 s, the last cut to 60.
    // The exponent stops at 30 to keep the power bounded during a long outage.
    const double doubled = _settings.retryMinSeconds * std::pow(2.0, std::min(_failures - 1, 30));
    Wait(std::min(doubled, _settings.retryMaxSeconds));
}

void ConnectivityProber::Wait(double seconds) {
    // Counts from the time of the latest Advance; a 30 s wait ends after 24 to 30 s.
    _nextCheck = _now + seconds * static_cast<double>(_random.Range(0.8f, 1.0f));
}

void ConnectivityProber::Describe(FieldVisitor& visitor) const {
    visitor.Object("services", [&] {
        visitor.Object("connectivity", [&] {
            visitor.String("mode", "live");
            visitor.String("address", _settings.address);
            visitor.Bool("online", _online);
            visitor.Bool("inFlight", InFlight());
            visitor.Bool("background", _background);
            visitor.Int("failures", _failures);
            visitor.Float("nextCheckInSeconds", std::max(0.0, _nextCheck - _now));
        });
    });
}

}  // namespace engine
