/*
 * Screens a web address by its text alone, passes it to the subclass's Launch, and keeps a bounded
 * history plus two failure counts. Open runs the static check first, so a refusal never reaches
 * Launch. Describe writes the same history and counts to the dump.
 */
#include "engine/services/AddressOpener.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "https://";

bool HasSpaceOrControl(std::string_view address) {
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, UTF-8 bytes above 0x7f would be
        // negative and count as control characters.
        if (byte <= ' ' || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool AddressOpener::Acceptable(std::string_view address) {
    // The match is case-sensitive, and substr clamps, so an address shorter than the scheme just
    // fails to match.
    if (address.substr(0, kScheme.size()) != kScheme || HasSpaceOrControl(address)) {
        return false;
    }
    // The host runs to the first '/', '?' or '#'; a port alone or user details alone are no host.
    const std::string_view rest = address.substr(kScheme.size());
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string_view::npos) {
        host = host.substr(at + 1);
    }
    // A bracketed IPv6 host has colons of its own, so it is left whole. "user@:443" becomes
    // ":443", then empty, and is refused.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && host.find(']') == host.npos) {
        host = host.substr(0, colon);
    }
    return !host.empty() && host.find_first_not_of(".") != std::string_view::npos;
}

bool AddressOpener::Open(const std::string& address) {
    if (!Acceptable(address)) {
        ++_refused;
        Log::Warning("Address opener: '{}' is not an https address with a host; nothing is opened", address);
        return false;
    }
    if (!Launch(address)) {
        ++_failed;
        return false;
    }
    _opened.push_back(address);
    while (_opened.size() > kKeptAddresses) {
        _opened.pop_front();
    }
    return true;
}

void AddressOpener::Describe(FieldVisitor& visitor) const {
    visitor.Object("services", [&] {
        visitor.Object("addressOpener", [&] {
            visitor.String("kind", Kind());
            visitor.List("opened", [&] {
                for (const std::string& address : _opened) {
                    visitor.String({}, address);
                }
            });
            visitor.Int("refused", _refused);
            visitor.Int("failed", _failed);
        });
    });
}

}  // namespace engine
