/*
 * Accepts any character without looking at it or consulting a font.
 */
#include "engine/ui/GlyphCoverage.h"

namespace engine {

bool GlyphCoverage::CanDraw(char32_t) const {
    return true;
}

}  // namespace engine
