/*
 * Turns a two-letter code into a flag picture: the letters become a pair of regional-indicator
 * characters, SDL_ttf renders the pair as one glyph, and the surface is converted and copied into
 * a Picture. A failed start or font leaves the object usable, with Paint returning empty pictures.
 */
#include "platform/gl/FlagPainter.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "platform/gl/PictureCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace platform::gl {
namespace {

struct FlagSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using FlagSurface = std::unique_ptr<SDL_Surface, FlagSurfaceDeleter>;

// The 26 indicators are consecutive code points, so a letter's offset from 'A' is added: 'D' is 3
// on, 0x1F1E9, and 'E' is 4 on, 0x1F1EA.
constexpr char32_t kRegionalIndicatorA = 0x1F1E6;

}  // namespace

std::filesystem::path FlagPainter::DefaultFont() {
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

FlagPainter::FlagPainter() : FlagPainter(DefaultFont()) {}

FlagPainter::FlagPainter(const std::filesystem::path& font) {
    if (TTF_Init() != 0) {
        engine::Log::Error("Flags: SDL_ttf cannot start: {}", TTF_GetError());
        return;
    }
    // Set before the font is opened, so the library is still quit when only the font fails.
    _initialised = true;
    // A bitmap font: whatever size is asked, its one strike is used.
    _font = TTF_OpenFont(font.c_str(), 109);
    if (!_font) {
        engine::Log::Error("Flags: cannot open {}; flags are not drawn: {}", font.string(), TTF_GetError());
    }
}

FlagPainter::~FlagPainter() {
    // The font must be closed while the library is still running, hence before TTF_Quit.
    if (_font) {
        TTF_CloseFont(_font);
    }
    if (_initialised) {
        TTF_Quit();
    }
}

std::string FlagPainter::RegionalIndicators(std::string_view code) {
    if (code.size() != 2) {
        return {};
    }
    std::string out;
    for (char c : code) {
        // Plain ASCII arithmetic keeps the result independent of the locale; a digit or a UTF-8
        // byte passes through unchanged and is refused by the range test.
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') {
            return {};
        }
        engine::Utf8::Append(kRegionalIndicatorA + static_cast<char32_t>(upper - 'A'), out);
    }
    return out;
}

IconRasterizer::Picture FlagPainter::Paint(std::string_view code) const {
    const std::string pair = RegionalIndicators(code);
    if (!_font || pair.empty()) {
        return {};
    }
    FlagSurface glyph(TTF_RenderUTF8_Blended(_font, pair.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!glyph) {
        return {};
    }
    // RGBA32 means the bytes lie in R, G, B, A order in memory on either endianness.
    FlagSurface rgba(SDL_ConvertSurfaceFormat(glyph.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return {};
    }
    IconRasterizer::Picture picture;
    PictureCopy::FromSurface(*rgba, picture);
    return picture;
}

}  // namespace platform::gl
