/*
 * Reads the privacy policy address and puts it through the address opener's own test, so a link
 * its button could not open is refused on reading.
 */
#include "game/services/ConsentSettings.h"

#include "engine/core/DataReader.h"
#include "engine/services/AddressOpener.h"

namespace game::services {

void Read(engine::DataReader& r, ConsentSettings& s) {
    r.Required("privacyPolicyUrl", s.privacyPolicyUrl);
    // Tested ahead of the format, so a blank value gets its own message.
    if (s.privacyPolicyUrl.empty()) {
        r.Fail("privacyPolicyUrl", "must name the privacy policy's address");
    }
    if (!engine::AddressOpener::Acceptable(s.privacyPolicyUrl)) {
        r.Fail("privacyPolicyUrl",
               "must be an https address with a host and no spaces (got \"" + s.privacyPolicyUrl + "\")");
    }
}

}  // namespace game::services
