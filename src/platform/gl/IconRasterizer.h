#pragma once

#include "engine/core/DataReader.h"

#include <glm/vec2.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::gl {

// Rasterises the game's own SVG icons (icons/NAME.svg of the data folders, the --data overlay
// first) through SDL_image's SVG loader, at the pixel size a view shows them. Needs no window and no
// OpenGL context.
class IconRasterizer {
public:
    // Premultiplied RGBA, rows from the top.
    struct Picture {
        glm::ivec2 size{0};
        std::vector<unsigned char> rgba;
    };

    // Without data folders: every icon fails (a renderer given none draws no icon).
    IconRasterizer() = default;
    explicit IconRasterizer(engine::DataFiles files) : _files(std::move(files)) {}

    // The data file of an icon: "icons/NAME.svg".
    static std::string FileOf(const std::string& name);

    // The icon fitted into a box of that many pixels, its proportions kept (one side fills the box).
    // Throws engine::DataError naming the icon's file when the name is no icon name, or the file is
    // missing, cannot be read, is no SVG picture or draws nothing.
    Picture Rasterize(const std::string& name, glm::ivec2 box) const;
    // Rasterises each icon at a small and a large size: a program that draws them checks this at its
    // start, so a missing or broken icon stops it with a message naming the file.
    void CheckAll(const std::set<std::string>& names) const;

private:
    std::string ReadFile(const std::string& name) const;

    std::optional<engine::DataFiles> _files;
};

}  // namespace platform::gl
