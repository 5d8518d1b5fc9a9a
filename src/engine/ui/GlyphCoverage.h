#pragma once

namespace engine {

// Which characters the UI's fonts can draw, for text from outside the program (a typed name) that
// must not show as empty boxes. The app answers from the fonts its renderer draws with, in every mode;
// this default, for a runtime no app set up, takes every character.
class GlyphCoverage {
public:
    virtual ~GlyphCoverage() = default;

    virtual bool CanDraw(char32_t character) const;
};

}  // namespace engine
