/*
 * Hands out SDL_ttf fonts from a cache keyed by size, weight and outline, opening a file on the
 * first request for a combination. The set owns the fonts, so callers must not close them or use
 * them after it is gone.
 */
#include "platform/gl/FontSet.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace platform::gl {

std::filesystem::path FontSet::DefaultRegular() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path FontSet::DefaultBold() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

FontSet::FontSet() : FontSet(DefaultRegular(), DefaultBold()) {}

FontSet::FontSet(std::filesystem::path regular, std::filesystem::path bold)
    : _regular(std::move(regular)), _bold(std::move(bold)) {
    // SDL_ttf counts its starts: each owner starts and quits it once, so one closing does not pull
    // the library from under another's open fonts (the glyph coverage outlives the renderer).
    if (TTF_Init() != 0) {
        engine::Log::Error("Fonts: SDL_ttf cannot start: {}", TTF_GetError());
        return;
    }
    _initialised = true;
}

FontSet::~FontSet() {
    for (auto& [key, font] : _fonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (_initialised) {
        TTF_Quit();
    }
}

TTF_Font* FontSet::Get(int pixelSize, bool bold, int outline) {
    if (!_initialised) {
        return nullptr;
    }
    // Clamping comes before the lookup, so sizes 400 and 1000 share one entry.
    const auto key = std::make_tuple(std::clamp(pixelSize, 4, 400), bold, std::clamp(outline, 0, 40));
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        // This may be a stored null: a file that failed to open is not tried again for that key.
        return it->second;
    }
    const auto& file = bold ? _bold : _regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::get<0>(key));
    if (!font && !_warned) {
        _warned = true;
        engine::Log::Error("Fonts: cannot open {}: {}", file.string(), TTF_GetError());
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Outline is a state of the font object, which is why it is part of the key: changing it
        // on a shared font would alter other labels.
        TTF_SetFontOutline(font, std::get<2>(key));
    }
    _fonts.emplace(key, font);
    return font;
}

}  // namespace platform::gl
