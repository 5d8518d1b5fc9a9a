#pragma once

#include "engine/core/Describable.h"
#include "engine/core/FieldVisitor.h"
#include "engine/services/ConnectivityService.h"

namespace engine {

// Online through the local network until set otherwise (tests and the console take it offline).
class LocalConnectivityService : public ConnectivityService, public Describable {
public:
    Reachability InternetReachability() const override {
        return _online ? Reachability::ViaLocalNetwork : Reachability::NotReachable;
    }
    void SetOnline(bool online) { _online = online; }

    // "services"/"connectivity": the mode (local) and whether it says online.
    void Describe(FieldVisitor& visitor) const override {
        visitor.Object("services", [&] {
            visitor.Object("connectivity", [&] {
                visitor.String("mode", "local");
                visitor.Bool("online", _online);
            });
        });
    }

private:
    bool _online = true;
};

}  // namespace engine
