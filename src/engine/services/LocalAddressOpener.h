#pragma once

#include "engine/services/AddressOpener.h"

namespace engine {

// The address opener of a run without a desktop (the driver, the bot, the tests): each acceptable
// address is logged and recorded, and nothing is started.
class LocalAddressOpener : public AddressOpener {
protected:
    bool Launch(const std::string& address) override;
    std::string_view Kind() const override { return "recorded"; }
};

}  // namespace engine
