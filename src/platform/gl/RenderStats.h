#pragma once

namespace platform::gl {

// What the last frame cost the renderer (for the --report figures).
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiElements = 0;
};

}  // namespace platform::gl
