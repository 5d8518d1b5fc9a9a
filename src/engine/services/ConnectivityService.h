#pragma once

namespace engine {

enum class Reachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalNetwork = 2 };

// Whether the device can reach the internet now; the game asks every frame.
class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;

    virtual Reachability InternetReachability() const = 0;
    bool IsReachable() const { return InternetReachability() != Reachability::NotReachable; }

    // Main thread, once a frame, with the runtime's monotonic real time: a service that finds out
    // by itself (a prober) may start a check. The local one knows at once.
    virtual void Advance(double /*realTime*/) {}
    // The application goes to the background (true) or comes back (false).
    virtual void SetInBackground(bool /*background*/) {}
    // The player waits on the answer (a no-internet popup is open): check early when offline.
    virtual void CheckSoon() {}
};

}  // namespace engine
