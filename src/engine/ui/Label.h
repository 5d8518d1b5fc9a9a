#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

bool FromName(std::string_view name, TextAlign& out);
bool FromName(std::string_view name, TextVerticalAlign& out);

// A text in its object's rect. The text may hold the tags "<size=N>…</size>" (N canvas units),
// "<color=#rrggbb>…</color>" and "<b>…</b>", and line breaks. It takes no pointer by default.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;  // canvas units
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;  // canvas units
};

}  // namespace engine
