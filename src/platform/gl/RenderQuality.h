#pragma once

#include <optional>
#include <string_view>

namespace platform::gl {

// How much the renderer spends on a frame. High: smooth round items, soft shadows filtered over nine
// taps, and the sky's occlusion over the heap. Low (for machines drawing without a graphics card):
// items of fewer triangles, one filtered shadow tap, and the same occlusion from a smaller map.
enum class RenderQuality { Low = 0, High = 1 };

constexpr std::string_view NameOf(RenderQuality quality) {
    return quality == RenderQuality::Low ? "low" : "high";
}

constexpr std::optional<RenderQuality> RenderQualityNamed(std::string_view name) {
    if (name == "low") {
        return RenderQuality::Low;
    }
    if (name == "high") {
        return RenderQuality::High;
    }
    return std::nullopt;
}

}  // namespace platform::gl
