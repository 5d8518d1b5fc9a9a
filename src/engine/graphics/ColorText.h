#pragma once

#include <glm/vec4.hpp>

#include <string_view>

namespace engine {

// "#rrggbb" or "#rrggbbaa" as a colour with channels from 0 to 1; false (out untouched) otherwise.
bool ParseHexColor(std::string_view text, glm::vec4& out);

}  // namespace engine
