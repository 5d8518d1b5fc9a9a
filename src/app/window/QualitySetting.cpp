/*
 * Picks the drawing quality from the first source that has one: the caller's request, the stored
 * choice, then the renderer's name. Only a request is written to the store, so a quality taken
 * from the renderer is worked out again at each start and follows a change of driver.
 */
#include "app/window/QualitySetting.h"

#include "engine/core/Log.h"
#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace app {
namespace {

using platform::gl::RenderQuality;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The characters pass as unsigned char because tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<RenderQuality> Remembered(engine::PreferencesStore* store) {
    if (!store) {
        return std::nullopt;
    }
    const engine::StoredValue value = store->Read(QualitySetting::kKey);
    if (!value.Found()) {
        return std::nullopt;
    }
    // A stored word that names no quality counts as no choice, so the renderer decides; the stored
    // text is left as it is.
    const auto quality = platform::gl::RenderQualityNamed(value.text);
    if (!quality) {
        engine::Log::Warning("Quality: the remembered quality '{}' is not low or high; choosing anew",
                             value.text);
    }
    return quality;
}

}  // namespace

bool QualitySetting::IsSoftwareRenderer(std::string_view renderer) {
    const std::string name = Lower(renderer);
    // The names searched for are in lower case to match the lowered text.
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("software rasterizer") != std::string::npos;
}

RenderQuality QualitySetting::Choose(std::optional<RenderQuality> asked, engine::PreferencesStore* store,
                                     std::string_view renderer) {
    if (asked) {
        if (store) {
            store->SetString(kKey, platform::gl::NameOf(*asked));
        }
        return *asked;
    }
    if (const auto remembered = Remembered(store)) {
        return *remembered;
    }
    return IsSoftwareRenderer(renderer) ? RenderQuality::Low : RenderQuality::High;
}

}  // namespace app
