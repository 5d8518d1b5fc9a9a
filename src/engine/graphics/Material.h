#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>

namespace engine {

// Named colour properties of a renderer's material. "_BaseColor" tints every part.
class Material {
public:
    void SetColor(const std::string& property, const glm::vec4& color) { _colors[property] = color; }
    glm::vec4 GetColor(const std::string& property, glm::vec4 fallback = glm::vec4(1.0f)) const {
        auto it = _colors.find(property);
        return it == _colors.end() ? fallback : it->second;
    }
    glm::vec4 BaseColor() const { return GetColor("_BaseColor"); }

private:
    std::map<std::string, glm::vec4> _colors;
};

}  // namespace engine
