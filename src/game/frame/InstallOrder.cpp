/*
 * Keeps the names of the installers in the order they were added and logs an error for each one
 * that was due earlier but is not there yet.
 */
#include "game/frame/InstallOrder.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

bool InstallOrder::Add(std::string_view name, std::span<const std::string_view> runsAfter) {
    bool inOrder = true;
    for (const auto before : runsAfter) {
        if (!Installed(before)) {
            engine::Log::Error("the {} installer runs before the {} installer it must run after", name,
                               before);
            inOrder = false;
        }
    }
    // Added even when out of order, so that installers depending on this one are not reported as
    // well.
    _installed.push_back(name);
    return inOrder;
}

bool InstallOrder::Installed(std::string_view name) const {
    return std::find(_installed.begin(), _installed.end(), name) != _installed.end();
}

}  // namespace game
