/*
 * Opens each given font once and keeps it open, so that CanDraw can ask whether a character has a
 * glyph in all of them. If the library or one font fails, the answers fall back to a fixed ASCII
 * range.
 */
#include "platform/gl/FontGlyphCoverage.h"

#include "engine/core/Log.h"
#include "platform/gl/FontSet.h"

#include <SDL2/SDL_ttf.h>

namespace platform::gl {

FontGlyphCoverage::FontGlyphCoverage()
    : FontGlyphCoverage(
          std::vector<std::filesystem::path>{FontSet::DefaultRegular(), FontSet::DefaultBold()}) {}

FontGlyphCoverage::FontGlyphCoverage(std::vector<std::filesystem::path> fonts) {
    if (TTF_Init() != 0) {
        engine::Log::Error("Fonts: SDL_ttf cannot start: {}", TTF_GetError());
        return;
    }
    _initialised = true;
    _complete = true;
    for (const auto& file : fonts) {
        // The size does not matter: a glyph is in the font or not.
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 16)) {
            _fonts.push_back(font);
        } else {
            engine::Log::Error("Fonts: cannot open {} to see which characters it draws: {}", file.string(),
                               TTF_GetError());
            // The remaining fonts are still opened, so each missing file gets its own log line,
            // but one failure is enough for the fallback.
            _complete = false;
        }
    }
}

FontGlyphCoverage::~FontGlyphCoverage() {
    for (TTF_Font* font : _fonts) {
        TTF_CloseFont(font);
    }
    if (_initialised) {
        TTF_Quit();
    }
}

bool FontGlyphCoverage::CanDraw(char32_t c) const {
    // The empty test covers a list given without fonts, where the loop below would accept every
    // character.
    if (!_complete || _fonts.empty()) {
        return c >= 0x20 && c < 0x7F;
    }
    for (TTF_Font* font : _fonts) {
        // One font lacking the glyph is enough to refuse, since the text may be drawn in that one.
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::gl
