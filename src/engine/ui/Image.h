#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Horizontal takes Left/Right, Vertical takes Bottom/Top, Radial360
// starts at Top and runs clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };

bool FromName(std::string_view name, ImageShape& out);
bool FromName(std::string_view name, FillMethod& out);
bool FromName(std::string_view name, FillOrigin& out);

// A flat shape filling its rect: a rectangle, a rounded rectangle or a circle (an ellipse in a
// non-square rect), optionally outlined, partly filled and turned; or, when it names an icon, that
// picture fitted into its rect (its shape fields unused).
class Image : public Graphic {
public:
    // The name of a picture of the data's icons folder ("coin" for icons/coin.svg), drawn whole and
    // tinted by the colour; empty draws the shape. The renderer rasterises it at the size it shows.
    std::string icon;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0.0f;  // canvas units, RoundedRect only
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;  // canvas units, inside the shape
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    // 1 shows the whole shape; values are clamped to 0..1 when drawn.
    float fillAmount = 1.0f;
    // Degrees, counter-clockwise, about the rect's centre (drawing only: hit tests use the rect).
    float rotation = 0.0f;
};

}  // namespace engine
