/*
 * Reads the connectivity prober's settings and refuses values it could not work with. All fields
 * are read first, since some checks compare two of them; the address is checked for its form only,
 * and nothing is contacted.
 */
#include "game/connectivity/ConnectivitySettings.h"

#include "engine/core/DataReader.h"

#include <string>
#include <string_view>

namespace game::connectivity {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// https with a host, or http to this machine (a test's server).
bool Acceptable(const std::string& address) {
    if (StartsWith(address, "https://")) {
        // The prefix is 8 characters long, so a ninth must exist and must not be a slash, which
        // would mean an empty host.
        return address.size() > 8 && address[8] != '/';
    }
    // Each prefix ends in a colon or slash, so a longer host name that merely begins with
    // localhost does not match.
    return StartsWith(address, "http://127.0.0.1:") || StartsWith(address, "http://127.0.0.1/") ||
           StartsWith(address, "http://localhost:") || StartsWith(address, "http://localhost/");
}

}  // namespace

void Read(engine::DataReader& r, ConnectivitySettings& s) {
    auto& p = s.prober;
    r.Required("address", p.address);
    r.Required("expectedStatus", p.expectedStatus);
    r.Required("checkIntervalSeconds", p.checkIntervalSeconds);
    r.Required("timeoutSeconds", p.timeoutSeconds);
    r.Required("retryMinSeconds", p.retryMinSeconds);
    r.Required("retryMaxSeconds", p.retryMaxSeconds);
    if (!p.address.empty() && !Acceptable(p.address)) {
        r.Fail("address", "must be an https address (got \"" + p.address + "\")");
    }
    for (char c : p.address) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            r.Fail("address", "must hold no spaces or control characters");
        }
    }
    if (p.expectedStatus < 100 || p.expectedStatus > 599) {
        r.Fail("expectedStatus", "must be an HTTP status, 100 to 599");
    }
    for (const auto& [field, value] :
         {std::pair{"checkIntervalSeconds", p.checkIntervalSeconds},
          std::pair{"timeoutSeconds", p.timeoutSeconds}, std::pair{"retryMinSeconds", p.retryMinSeconds},
          std::pair{"retryMaxSeconds", p.retryMaxSeconds}}) {
        // Written as a negation so that NaN is refused as well.
        if (!(value > 0.0)) {
            r.Fail(field, "must be above 0");
        }
    }
    // Equal times are refused too.
    if (p.timeoutSeconds >= p.checkIntervalSeconds) {
        r.Fail("timeoutSeconds", "must be below checkIntervalSeconds (one check in flight at a time)");
    }
    // Equal bounds are allowed.
    if (p.retryMinSeconds > p.retryMaxSeconds) {
        r.Fail("retryMinSeconds", "must not be above retryMaxSeconds");
    }
}

}  // namespace game::connectivity
