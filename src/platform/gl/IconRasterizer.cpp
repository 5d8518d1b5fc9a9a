/*
 * Reads an icon's SVG text, has SDL_image draw it into a bounded box, and converts the surface to
 * a Picture. Each failure on the way is thrown as a DataError naming the icon's data file. Nothing
 * is cached, so each call reads and draws the file again.
 */
#include "platform/gl/IconRasterizer.h"

#include "engine/ui/UiComponentRegistry.h"
#include "platform/gl/PictureCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform::gl {
namespace {

// An icon is a small drawing: a file past this is no icon of ours.
constexpr std::streamoff kLargestFile = 1 << 20;
constexpr int kLargestSide = 4096;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::string IconRasterizer::FileOf(const std::string& name) {
    return "icons/" + name + ".svg";
}

std::string IconRasterizer::ReadFile(const std::string& name) const {
    const std::string file = FileOf(name);
    // Checked before the path is resolved: by the rule in the message a name has no '/' or '.', so
    // it cannot lead out of the icons folder.
    if (!engine::UiComponentRegistry::IsIconName(name)) {
        throw engine::DataError(
            file, "", "is no icon: an icon's name has only lower-case letters, digits, '-' and '_'");
    }
    if (!_files) {
        throw engine::DataError(file, "", "cannot be read: the renderer was given no data folder");
    }
    const auto path = _files->Resolve(file);
    std::error_code ec;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opening a directory can succeed on Linux, so the stream alone does not prove a file; the
    // error code overload keeps the check from throwing its own exception.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        throw engine::DataError(file, "", "cannot be read (" + path.string() + ")");
    }
    // The stream was opened at its end, so the position is the size; tellg gives -1 on failure,
    // which the next test catches.
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestFile) {
        throw engine::DataError(file, "", "is too large for an icon (over 1 MiB: " + path.string() + ")");
    }
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) {
        throw engine::DataError(file, "", "cannot be read (" + path.string() + ")");
    }
    return text;
}

IconRasterizer::Picture IconRasterizer::Rasterize(const std::string& name, glm::ivec2 box) const {
    const std::string text = ReadFile(name);
    const std::string file = FileOf(name);
    // Checked here too: SDL_image keeps a little memory of a text it cannot size.
    if (text.find("<svg") == std::string::npos) {
        throw engine::DataError(file, "", "is no SVG picture: it has no <svg> element");
    }
    // A side of 0 becomes 1 and one of 5000 becomes 4096, so a view with no size yet still gets a
    // picture.
    box = glm::clamp(box, glm::ivec2(1), glm::ivec2(kLargestSide));
    // The source reads straight from the text's memory, so the text must live until it is closed.
    // The file limit keeps the size well within an int.
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr loaded(source ? IMG_LoadSizedSVG_RW(source, box.x, box.y) : nullptr);
    // The SVG loader does not close the source, so it is closed here, whether or not loading
    // worked.
    if (source) {
        SDL_RWclose(source);
    }
    if (!loaded || loaded->w <= 0 || loaded->h <= 0) {
        throw engine::DataError(file, "", std::string("is no SVG picture: ") + IMG_GetError());
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw engine::DataError(file, "", std::string("cannot be rasterised: ") + SDL_GetError());
    }
    Picture picture;
    if (!PictureCopy::FromSurface(*rgba, picture)) {
        throw engine::DataError(file, "", "draws nothing (every pixel is clear)");
    }
    return picture;
}

void IconRasterizer::CheckAll(const std::set<std::string>& names) const {
    for (const std::string& name : names) {
        // The pictures are discarded; only the exceptions matter, and the first bad icon ends the
        // check.
        for (const int side : {24, 256}) {
            Rasterize(name, glm::ivec2(side));
        }
    }
}

}  // namespace platform::gl
