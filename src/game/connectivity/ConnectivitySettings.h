#pragma once

#include "engine/services/ConnectivityProber.h"

namespace engine {
class DataReader;
}

namespace game::connectivity {

// The internet check's authored values (data/connectivity.json): the address asked, the status it
// answers while online, and the prober's times in seconds.
struct ConnectivitySettings {
    engine::ConnectivityProberSettings prober;
};

// Refuses an address that is not https (http only to this machine, for tests), a status outside
// 100 to 599, times not above 0, a timeout not below the check interval and a shortest retry above
// the longest, naming the field.
void Read(engine::DataReader& r, ConnectivitySettings& s);

}  // namespace game::connectivity
