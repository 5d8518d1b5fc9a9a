#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace engine {

// A piece of a line of text drawn in one style.
struct TextRun {
    std::string text;
    float size = 0.0f;
    glm::vec4 color{1.0f};
    bool bold = false;

    bool SameStyle(const TextRun& o) const { return size == o.size && color == o.color && bold == o.bold; }
};

}  // namespace engine
