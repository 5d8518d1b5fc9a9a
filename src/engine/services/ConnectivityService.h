#pragma once

namespace engine {

enum class Reachability { NotReachable = 0, ViaCarrierData = 1, ViaLocalNetwork = 2 };

// Whether the device can reach the internet now; the game asks every frame.
class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;

    virtual Reachability InternetReachability() const = 0;
    bool IsReachable() const { return InternetReachability() != Reachability::NotReachable; }
};

}  // namespace engine
