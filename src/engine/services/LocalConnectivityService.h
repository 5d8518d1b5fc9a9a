#pragma once

#include "engine/services/ConnectivityService.h"

namespace engine {

// Online through the local network until set otherwise (tests and the console take it offline).
class LocalConnectivityService : public ConnectivityService {
public:
    Reachability InternetReachability() const override {
        return _online ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
    }
    void SetOnline(bool online) { _online = online; }

private:
    bool _online = true;
};

}  // namespace engine
