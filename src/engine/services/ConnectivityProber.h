#pragma once

#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/services/ConnectivityService.h"

#include <string>

namespace engine {

class HttpClient;
class RandomStream;
struct HttpResponse;

// What the prober asks and how often.
struct ConnectivityProberSettings {
    // Answers expectedStatus while the internet is reachable; empty: always online, never asked.
    std::string address;
    int expectedStatus = 204;
    double checkIntervalSeconds = 30.0;
    double timeoutSeconds = 5.0;
    double retryMinSeconds = 3.0;
    double retryMaxSeconds = 60.0;
};

// Finds out whether the internet is reachable by asking an address that answers a known status, on
// the HTTP client's worker: one request in flight, never a wait on the main thread. Online after one
// such answer; offline after two failures in a row (a timeout, no connection, a bad certificate,
// another status, as a captive portal gives), so one slow answer does not take the game offline.
// Online, it checks every checkIntervalSeconds; after a failure from retryMinSeconds, doubling up to
// retryMaxSeconds, each wait shortened by up to a fifth from its random stream so that devices do
// not ask in step. Nothing is asked in the background; coming back asks at once. Not reachable
// until the first answer.
class ConnectivityProber : public ConnectivityService, public Describable {
public:
    ConnectivityProber(HttpClient& http, RandomStream& random, ConnectivityProberSettings settings);

    Reachability InternetReachability() const override;
    void Advance(double realTime) override;
    void SetInBackground(bool background) override;
    // Offline and not checking: the next check comes now, or a shortest wait after the last one.
    void CheckSoon() override;

    // "services"/"connectivity": the mode, the state, the failures in a row and the next check.
    void Describe(FieldVisitor& visitor) const override;

    bool InFlight() const { return _inFlight.Active(); }
    int Failures() const { return _failures; }

private:
    void Send();
    void OnAnswer(const HttpResponse& response);
    void Wait(double seconds);

    HttpClient& _http;
    RandomStream& _random;
    ConnectivityProberSettings _settings;
    bool _online = false;
    bool _background = false;
    int _failures = 0;
    double _now = 0.0;
    double _nextCheck = 0.0;  // at the first Advance
    double _lastSent = -1e9;
    Subscription _inFlight;
};

}  // namespace engine
