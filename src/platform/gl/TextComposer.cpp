/*
 * Turns tagged text into one RGBA picture in two passes. The first renders each run to its own
 * surfaces and measures the lines; the second blits them onto a canvas of the final size, which
 * can't be known earlier. Runs share a baseline within a line, and lines are stacked downwards.
 */
#include "platform/gl/TextComposer.h"

#include "engine/ui/RichText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::gl {
namespace {

SDL_Color ToSdl(const glm::vec4& c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, while 1.0 still gives 255.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

struct Piece {
    TextComposer::Surface outline;
    TextComposer::Surface fill;
    int ascent = 0;
    int height = 0;
    int width = 0;
};

struct LineLayout {
    std::vector<Piece> pieces;
    int ascent = 0;
    int height = 0;
    int width = 0;
};

}  // namespace

void TextComposer::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

TextComposer::Surface TextComposer::Compose(std::string_view text, const Style& style, float tagScale) const {
    const int outline = static_cast<int>(std::lround(style.outline));
    // The base size is divided by tagScale because every run's size is multiplied by it below.
    // With size 48 and tagScale 2, a base of 24 returns to 48 pixels, while a tag of 30 gives 60.
    // tagScale must not be zero.
    const auto lines = engine::RichText::Parse(text, style.size / tagScale, style.color, style.bold);
    std::vector<LineLayout> layouts;
    int width = 0, height = 0;
    for (const auto& line : lines) {
        LineLayout layout;
        const int emptyHeight = [&] {
            TTF_Font* f = _fonts.Get(static_cast<int>(std::lround(style.size)), style.bold);
            return f ? TTF_FontLineSkip(f) : static_cast<int>(style.size);
        }();
        // A line that yields no pieces keeps this height, so blank lines still take up room.
        layout.height = emptyHeight;
        for (const auto& run : line) {
            const int px = static_cast<int>(std::lround(run.size * tagScale));
            TTF_Font* font = _fonts.Get(px, run.bold);
            if (!font) {
                continue;
            }
            Piece piece;
            piece.fill.reset(TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.color)));
            if (!piece.fill) {
                continue;
            }
            if (outline > 0) {
                if (TTF_Font* o = _fonts.Get(px, run.bold, outline)) {
                    piece.outline.reset(
                        TTF_RenderUTF8_Blended(o, run.text.c_str(), ToSdl(style.outlineColor)));
                }
            }
            // The outline widens the piece on all four sides: with outline 3, a fill 100 wide
            // takes 106. This room is kept even if the outline surface could not be made.
            piece.ascent = TTF_FontAscent(font) + outline;
            piece.width = piece.fill->w + 2 * outline;
            piece.height = TTF_FontLineSkip(font) + 2 * outline;
            layout.ascent = std::max(layout.ascent, piece.ascent);
            layout.width += piece.width;
            layout.pieces.push_back(std::move(piece));
        }
        // The tallest ascent and the deepest part below the baseline may come from different runs.
        // Ascents 40 and 20 with heights 50 and 32 leave 10 and 12 below, so the line is 52 high.
        if (!layout.pieces.empty()) {
            int below = 0;
            for (const auto& p : layout.pieces) {
                below = std::max(below, p.height - p.ascent);
            }
            layout.height = layout.ascent + below;
        }
        width = std::max(width, layout.width);
        height += layout.height;
        layouts.push_back(std::move(layout));
    }
    // Blank lines add height but no width, so a text of only those ends here.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) {
        return nullptr;
    }
    // Blending onto fully transparent pixels is what leaves the colours premultiplied by alpha.
    SDL_FillRect(canvas.get(), nullptr, 0);
    int y = 0;
    for (auto& layout : layouts) {
        // Lines line up inside the widest one; the renderer places the whole block.
        int x = style.align < 0 ? 0 : style.align > 0 ? width - layout.width : (width - layout.width) / 2;
        for (auto& piece : layout.pieces) {
            // Lowers pieces with a smaller ascent so that baselines meet.
            const int top = y + layout.ascent - piece.ascent;
            if (piece.outline) {
                SDL_Rect at{x, top, piece.outline->w, piece.outline->h};
                SDL_SetSurfaceBlendMode(piece.outline.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(piece.outline.get(), nullptr, canvas.get(), &at);
            }
            // The outline goes down first; the fill is then inset by its thickness to sit centred
            // on top.
            SDL_Rect at{x + outline, top + outline, piece.fill->w, piece.fill->h};
            SDL_SetSurfaceBlendMode(piece.fill.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(piece.fill.get(), nullptr, canvas.get(), &at);
            x += piece.width;
        }
        y += layout.height;
    }
    return canvas;
}

}  // namespace platform::gl
