#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace game {

// Checks, while the game scene is built, that each subsystem's installer runs after the installers it
// names in its `kRunsAfter`: creation order is the order of every event's handlers, so an installer
// placed too early would quietly reorder them.
class InstallOrder {
public:
    // Records the installer; false, with an error in the log, when one it must run after has not run.
    template <class Installer>
    bool Add() {
        return Add(Installer::kName, Installer::kRunsAfter);
    }
    bool Add(std::string_view name, std::span<const std::string_view> runsAfter);
    bool Installed(std::string_view name) const;

private:
    std::vector<std::string_view> _installed;
};

}  // namespace game
