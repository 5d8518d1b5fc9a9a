#pragma once

#include "platform/gl/RenderQuality.h"

#include <optional>
#include <string_view>

namespace engine {
class PreferencesStore;
}

namespace app {

// Which quality the window draws at. A quality asked for on the command line is used and
// remembered under its own key of the preferences store (not in the game's saved record); without
// one the remembered choice holds; without either a software renderer draws low and any other high.
class QualitySetting {
public:
    static constexpr std::string_view kKey = "WindowQuality";

    static platform::gl::RenderQuality Choose(std::optional<platform::gl::RenderQuality> asked,
                                              engine::PreferencesStore* store, std::string_view renderer);
    // Mesa's llvmpipe and softpipe, and the "Software Rasterizer" of other drivers.
    static bool IsSoftwareRenderer(std::string_view renderer);
};

}  // namespace app
