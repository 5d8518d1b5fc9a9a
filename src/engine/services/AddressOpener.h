#pragma once

#include "engine/core/Describable.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// Opens web addresses in the user's browser (a privacy page, a store page). Only addresses that
// pass Acceptable are handed on, so no data file or answer can make the program start anything
// else; a refused or failed open is a warning, and the game goes on as before.
class AddressOpener : public Describable {
public:
    static constexpr size_t kKeptAddresses = 20;

    ~AddressOpener() override = default;

    // Hands the address to the browser when it is acceptable; false when refused or when the
    // browser could not be started. Never waits for the browser.
    bool Open(const std::string& address);
    // An https address with a host, and no spaces or control characters anywhere in it.
    static bool Acceptable(std::string_view address);

    // The addresses handed on, oldest first: the last kKeptAddresses of them.
    const std::deque<std::string>& Opened() const { return _opened; }
    int RefusedCount() const { return _refused; }
    int FailedCount() const { return _failed; }

    // "services"/"addressOpener": how it opens, the addresses opened, and the opens refused and failed.
    void Describe(FieldVisitor& visitor) const override;

protected:
    // Starts the browser on an acceptable address; false (after a warning) when it could not.
    virtual bool Launch(const std::string& address) = 0;
    // How this opener opens an address, for the dump ("recorded", "xdg-open").
    virtual std::string_view Kind() const = 0;

private:
    std::deque<std::string> _opened;
    int _refused = 0;
    int _failed = 0;
};

}  // namespace engine
