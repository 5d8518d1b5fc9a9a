#include "game/frame/StoredTextLimits.h"

#include "engine/core/Utf8.h"

#include <fmt/format.h>

namespace game {
namespace {

struct TextLimit {
    std::string_view field;
    std::size_t characters;
};

// A name fits a score label; codes and a price are a few letters; a version is a build's version.
constexpr TextLimit kLimits[] = {
    {"playerName", 32},           {"playerCountryCode", 8},  {"currencyCode", 8},
    {"localizedPriceString", 32}, {"prevBundleVersion", 64}, {"currentBundleVersion", 64},
};

// "purchases.products[0].currencyCode" is the field "currencyCode".
std::string_view FieldOf(std::string_view path) {
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos) {
        path.remove_prefix(dot + 1);
    }
    return path.substr(0, path.find('['));
}

}  // namespace

std::size_t StoredTextLimits::For(std::string_view path) {
    const std::string_view field = FieldOf(path);
    for (const auto& limit : kLimits) {
        if (limit.field == field) {
            return limit.characters;
        }
    }
    return kOtherText;
}

std::string StoredTextLimits::CutToLimit(std::string_view path, std::string& text) {
    const std::size_t limit = For(path);
    // Bytes are never fewer than characters: a text this short fits without counting.
    if (text.size() <= limit) {
        return {};
    }
    const std::size_t characters = engine::Utf8::Length(text);
    if (characters <= limit) {
        return {};
    }
    text.resize(engine::Utf8::Prefix(text, limit).size());
    return fmt::format("{} has {} characters, more than its limit of {}; it is cut to the first {}", path,
                       characters, limit, limit);
}

}  // namespace game
