#pragma once

#include "engine/ui/GlyphCoverage.h"

#include <filesystem>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform::gl {

// The characters the UI's fonts draw (DejaVu Sans, regular and bold: a label may be either), read
// from the font files; needs no window, so the headless modes ask it too. When a font cannot be
// opened (logged), only printable ASCII counts as drawable.
class FontGlyphCoverage : public engine::GlyphCoverage {
public:
    FontGlyphCoverage();
    explicit FontGlyphCoverage(std::vector<std::filesystem::path> fonts);
    ~FontGlyphCoverage() override;
    FontGlyphCoverage(const FontGlyphCoverage&) = delete;
    FontGlyphCoverage& operator=(const FontGlyphCoverage&) = delete;

    bool CanDraw(char32_t character) const override;

private:
    std::vector<TTF_Font*> _fonts;
    bool _initialised = false;
    bool _complete = false;
};

}  // namespace platform::gl
