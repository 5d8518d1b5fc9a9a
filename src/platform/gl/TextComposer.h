#pragma once

#include "platform/gl/FontSet.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>

struct SDL_Surface;

namespace platform::gl {

// Lays out a label's text (its tags honoured: a "<size=N>" run is drawn at N) into one picture:
// lines stacked, runs of a line on a shared baseline, with an optional outline around the glyphs.
// The picture is RGBA with premultiplied alpha.
class TextComposer {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    struct Style {
        float size = 48.0f;  // pixels
        glm::vec4 color{1.0f};
        bool bold = false;
        glm::vec4 outlineColor{0.0f};
        float outline = 0.0f;  // pixels
        // Lines of different widths line up on the left (-1), centre (0) or right (1).
        int align = 0;
    };

    explicit TextComposer(FontSet& fonts) : _fonts(fonts) {}

    // Null for a text with nothing to draw (or no font). Sizes in the tags are multiplied by
    // tagScale (pixels per canvas unit).
    Surface Compose(std::string_view text, const Style& style, float tagScale) const;

private:
    FontSet& _fonts;
};

}  // namespace platform::gl
