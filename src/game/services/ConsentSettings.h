#pragma once

#include <string>

namespace engine {
class DataReader;
}

namespace game::services {

// The consent view's authored values (data/consent.json): the address of the privacy policy that
// its link opens in the browser.
struct ConsentSettings {
    std::string privacyPolicyUrl;
};

// Refuses a privacy policy address that is empty or not an https address with a host (one the
// address opener would refuse), naming the field.
void Read(engine::DataReader& r, ConsentSettings& s);

}  // namespace game::services
