#pragma once

#include <filesystem>
#include <map>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform::gl {

// The UI's fonts (DejaVu Sans, regular and bold), opened on demand at each pixel size and outline
// width a label asks for.
class FontSet {
public:
    FontSet();
    FontSet(std::filesystem::path regular, std::filesystem::path bold);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font at that size (clamped to 4..400 pixels), or null when the font file cannot be opened
    // (logged once; the UI then draws no text rather than stopping).
    TTF_Font* Get(int pixelSize, bool bold, int outline = 0);

    static std::filesystem::path DefaultRegular();
    static std::filesystem::path DefaultBold();

private:
    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<std::tuple<int, bool, int>, TTF_Font*> _fonts;
    bool _warned = false;
    bool _initialised = false;
};

}  // namespace platform::gl
