/*
 * Answers every launch as successful once the address is logged, so callers need no browser.
 */
#include "engine/services/LocalAddressOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool LocalAddressOpener::Launch(const std::string& address) {
    Log::Info("Address opener: '{}' would open in the browser", address);
    return true;
}

}  // namespace engine
