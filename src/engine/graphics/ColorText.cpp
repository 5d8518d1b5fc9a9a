/*
 * Turns hex colour text into float channels, two digits at a time.
 */
#include "engine/graphics/ColorText.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Parsing fills a local colour, so a bad digit halfway leaves out as it was. Alpha starts at 1
    // and stays there for the seven-character form.
    glm::vec4 color(1.0f);
    const int channels = text.size() == 9 ? 4 : 3;
    for (int i = 0; i < channels; ++i) {
        const int hi = HexDigit(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = HexDigit(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        // "#ff8000" gives 255, 128 and 0, so about 1.0, 0.502 and 0.0.
        color[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = color;
    return true;
}

}  // namespace engine
