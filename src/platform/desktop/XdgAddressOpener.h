#pragma once

#include "engine/services/AddressOpener.h"

#include <memory>
#include <string>

namespace platform::desktop {

// Opens addresses in the desktop's browser through xdg-open (found on PATH), started with the
// address as its one argument, never through a shell. The program never waits for it: each child
// is reaped on a thread of its own, and an exit with a failure is logged on the next open. A
// missing xdg-open, or one that cannot start, is a warning.
class XdgAddressOpener : public engine::AddressOpener {
public:
    XdgAddressOpener();
    ~XdgAddressOpener() override;
    XdgAddressOpener(const XdgAddressOpener&) = delete;
    XdgAddressOpener& operator=(const XdgAddressOpener&) = delete;

    // Children started and not yet reaped; logs the failed exits of those reaped since the last call.
    int Running();

protected:
    bool Launch(const std::string& address) override;
    std::string_view Kind() const override { return "xdg-open"; }

private:
    struct Children;
    // Shared with the reaper threads, which may outlive this opener.
    std::shared_ptr<Children> _children;
};

}  // namespace platform::desktop
