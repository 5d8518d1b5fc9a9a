#pragma once

#include "platform/gl/IconRasterizer.h"

#include <filesystem>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform::gl {

// Paints a country's flag with the colour emoji font, as the pair of regional-indicator letters of
// its two-letter code. The font holds one bitmap per flag (136 x 128 pixels) whatever size it is
// opened at, so a flag is painted once and scaled where it is drawn. A pair that names no country
// comes out as the font's "?" flag: which codes are countries is the game's table, not the font's.
// Needs no window and no OpenGL context.
class FlagPainter {
public:
    FlagPainter();
    explicit FlagPainter(const std::filesystem::path& font);
    ~FlagPainter();
    FlagPainter(const FlagPainter&) = delete;
    FlagPainter& operator=(const FlagPainter&) = delete;

    static std::filesystem::path DefaultFont();
    // "de" or "DE" as the two regional-indicator characters of its flag, UTF-8; empty when the code
    // is not two letters A-Z (either case).
    static std::string RegionalIndicators(std::string_view code);

    // The flag as premultiplied RGBA at the font's size; an empty picture (size 0) when the code is
    // not two letters or the font cannot be opened (logged once).
    IconRasterizer::Picture Paint(std::string_view code) const;

private:
    TTF_Font* _font = nullptr;
    bool _initialised = false;
};

}  // namespace platform::gl
