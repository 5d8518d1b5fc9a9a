/*
 * Turns the authored fields of a UI layout into components on a game object. A caller looks up a
 * type name with Find and runs the factory it gets, which adds the component and overwrites its
 * defaults with the fields present, reporting values out of range through the reader's Fail. The
 * Button, Image and ScrollView readers take an existing component instead of an object, so other
 * factories can reuse them on types built on these. WithEngineComponents returns a filled registry
 * by value, and later Register calls add to it or replace its entries.
 */
#include "engine/ui/UiComponentRegistry.h"

#include "engine/core/DataChecks.h"
#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CountryFlag.h"
#include "engine/ui/DebugConsoleView.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/View.h"
#include "engine/ui/WorldAnchor.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// The most a length of the UI may be, in canvas units (a font, an outline, a corner).
constexpr float kMostLength = 1000.0f;

// Writes out only after the whole string has parsed, so a failure leaves the caller's colour as it
// was. Six digits keep the alpha of 1 set below; "#ff8000" gives 1, about 0.502, 0 and 1.
bool ParseHex(const std::string& text, glm::vec4& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return false;
    }
    glm::vec4 c(1.0f);
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        // Each step reads one pair of digits: i goes 1, 3, 5 and, with alpha, 7, while channel
        // goes 0 to 3.
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The end pointer matters as well as the error code: for "1g" from_chars succeeds on the
        // "1" alone and stops one character early.
        if (ec != std::errc() || end != text.data() + i + 2) {
            return false;
        }
        c[static_cast<int>(channel)] = static_cast<float>(value) / 255.0f;
    }
    out = c;
    return true;
}

void ReadCanvas(GameObject& o, const DataReader& r) {
    auto& canvas = o.AddComponent<Canvas>();
    r.Optional("referenceResolution", canvas.referenceResolution);
    // The canvas's scale divides by it.
    if (!(canvas.referenceResolution.x >= 1.0f && canvas.referenceResolution.y >= 1.0f &&
          canvas.referenceResolution.x <= 100000.0f && canvas.referenceResolution.y <= 100000.0f)) {
        r.Fail(r.Field("referenceResolution"), "must be two sizes from 1 to 100000");
    }
    DataChecks::OptionalNumber(r, "matchWidthOrHeight", canvas.matchWidthOrHeight, 0.0f, 1.0f);
    r.Optional("matchWidthWhenNarrower", canvas.matchWidthWhenNarrower);
    r.Optional("sortOrder", canvas.sortOrder);
}

void ReadLabel(GameObject& o, const DataReader& r) {
    auto& label = o.AddComponent<Label>();
    r.Optional("text", label.text);
    DataChecks::OptionalNumber(r, "fontSize", label.fontSize, 0.0f, kMostLength, DataChecks::From::AboveZero);
    r.Optional("bold", label.bold);
    r.Optional("align", label.align);
    r.Optional("verticalAlign", label.verticalAlign);
    UiComponentRegistry::ReadColor(r, "color", label.color);
    UiComponentRegistry::ReadColor(r, "outlineColor", label.outlineColor);
    DataChecks::OptionalNumber(r, "outlineWidth", label.outlineWidth, 0.0f, kMostLength);
    r.Optional("raycastTarget", label.raycastTarget);
}

void ReadView(GameObject& o, const DataReader& r) {
    auto& view = o.AddComponent<View>();
    r.Optional("animation", view.animation);
    // The authored key is shorter than the member it fills: "duration" sets animationDuration.
    DataChecks::OptionalNumber(r, "duration", view.animationDuration, 0.0f, DataChecks::kMostEffectSeconds);
}

void ReadParticleEffect(GameObject& o, const DataReader& r) {
    // The settings are gathered and checked before the component exists, because ParticleEffect
    // takes them in its constructor; the other factories here add the component first and fill it
    // in place.
    ParticleBurstSettings burst;
    r.Optional("count", burst.count);
    r.Optional("lifetime", burst.lifetime);
    r.Optional("speed", burst.speed);
    r.Optional("size", burst.size);
    r.Optional("gravity", burst.gravity);
    UiComponentRegistry::ReadColor(r, "startColor", burst.startColor);
    UiComponentRegistry::ReadColor(r, "endColor", burst.endColor);
    if (burst.count < 0 || burst.count > 1000) {
        r.Fail(r.Path() + ".count", "must be 0 to 1000");
    }
    // Zero and negative lifetimes are refused, and the negated form catches NaN as well.
    if (!(burst.lifetime > 0.0f)) {
        r.Fail(r.Path() + ".lifetime", "must be above 0");
    }
    // Without an authored seed each effect is built with seed 1, so layouts that want effects to
    // differ must give them their own.
    uint32_t seed = 1;
    r.Optional("seed", seed);
    o.AddComponent<ParticleEffect>(burst, seed);
}

void ReadTextInput(GameObject& o, const DataReader& r) {
    auto& input = o.AddComponent<TextInput>();
    r.Optional("text", input.text);
    r.Optional("placeholder", input.placeholder);
    UiComponentRegistry::ReadColor(r, "placeholderColor", input.placeholderColor);
    r.Optional("characterLimit", input.characterLimit);
    // Zero has to pass, since it means no limit; only values below it are refused.
    if (input.characterLimit < 0) {
        r.Fail(r.Field("characterLimit"), "must not be negative (0: no limit)");
    }
    r.Optional("textPath", input.textPath);
}

// "countryCode" names the flag to draw (often set by the game instead).
void ReadCountryFlag(GameObject& o, const DataReader& r) {
    auto& flag = o.AddComponent<CountryFlag>();
    r.Optional("countryCode", flag.countryCode);
    // The size counts bytes and the ranges are plain ASCII, so "fr" and "FR" pass while "fra",
    // "f1" and a single two-byte accented letter do not.
    const bool letters = flag.countryCode.size() == 2 &&
                         std::all_of(flag.countryCode.begin(), flag.countryCode.end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    // An empty code is accepted so that a layout can leave the flag to be chosen at run time.
    if (!flag.countryCode.empty() && !letters) {
        r.Fail(r.Field("countryCode"), "must be a country's two letters, or empty");
    }
    UiComponentRegistry::ReadColor(r, "color", flag.color);
}

// The element follows a point of the 3D scene: "target" names the object by its path, "offset" moves
// the point in world units.
void ReadWorldAnchor(GameObject& o, const DataReader& r) {
    auto& anchor = o.AddComponent<WorldAnchor>();
    r.Required("target", anchor.targetPath);
    r.Optional("offset", anchor.worldOffset);
}

}  // namespace

// A missing key leaves out untouched, which is how a component keeps its default colour. A string
// must be a hex colour, a list of three gets alpha 1, and anything else is handed to ReadValue as
// a four-part vector.
void UiComponentRegistry::ReadColor(const DataReader& r, std::string_view key, glm::vec4& out) {
    if (!r.Has(key)) {
        return;
    }
    const auto& node = r.Node().at(std::string(key));
    // At the root of the data the path is empty, so the key stands alone instead of following a
    // stray dot.
    const std::string field = r.Path().empty() ? std::string(key) : r.Path() + "." + std::string(key);
    if (node.is_string()) {
        if (!ParseHex(node.get<std::string>(), out)) {
            r.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return;
    }
    if (node.is_array() && node.size() == 3) {
        // Read as a three-part vector first, because the list has no fourth number to fill out
        // with.
        glm::vec3 rgb;
        DataReader::ReadValue(node, field, rgb, r.File());
        out = glm::vec4(rgb, 1.0f);
        return;
    }
    DataReader::ReadValue(node, field, out, r.File());
}

bool UiComponentRegistry::IsIconName(std::string_view name) {
    // A plain file name, so an icon never reads outside the icons folder.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

void UiComponentRegistry::ReadButton(const DataReader& r, Button& button) {
    r.Optional("interactable", button.interactable);
    ReadColor(r, "normalColor", button.normalColor);
    ReadColor(r, "pressedColor", button.pressedColor);
    ReadColor(r, "disabledColor", button.disabledColor);
}

void UiComponentRegistry::ReadImage(const DataReader& r, Image& image) {
    r.Optional("icon", image.icon);
    // Only an authored icon is checked, so an image without the field keeps its default name. An
    // authored empty string is refused.
    if (r.Has("icon") && !IsIconName(image.icon)) {
        r.Fail(r.Path().empty() ? "icon" : r.Path() + ".icon",
               "must name an icon of the icons folder: lower-case letters, digits, '-' and '_'");
    }
    ReadColor(r, "color", image.color);
    r.Optional("raycastTarget", image.raycastTarget);
    r.Optional("shape", image.shape);
    DataChecks::OptionalNumber(r, "cornerRadius", image.cornerRadius, 0.0f, kMostLength);
    ReadColor(r, "outlineColor", image.outlineColor);
    DataChecks::OptionalNumber(r, "outlineWidth", image.outlineWidth, 0.0f, kMostLength);
    r.Optional("fillMethod", image.fillMethod);
    r.Optional("fillOrigin", image.fillOrigin);
    // The filled share is a fraction of the whole, so 0.25 means a quarter and values outside 0 to
    // 1 are refused.
    DataChecks::OptionalNumber(r, "fillAmount", image.fillAmount, 0.0f, 1.0f);
    r.Optional("rotation", image.rotation);
}

void UiComponentRegistry::ReadScrollView(const DataReader& r, ScrollView& view) {
    r.Optional("horizontal", view.horizontal);
    r.Optional("vertical", view.vertical);
    r.Optional("inertia", view.inertia);
    // The rate is the share of speed kept after a second, so a value above 1 would make the
    // content speed up as it glides.
    DataChecks::OptionalNumber(r, "decelerationRate", view.decelerationRate, 0.0f, 1.0f);
    // These keys hold paths, not objects: they fill contentPath and viewportPath, and the view's
    // content and viewport pointers are left alone here.
    r.Optional("content", view.contentPath);
    r.Optional("viewport", view.viewportPath);
}

UiComponentRegistry UiComponentRegistry::WithEngineComponents() {
    UiComponentRegistry registry;
    registry.Register("Canvas", ReadCanvas);
    // A lambda adds the component and then calls the reader, whose signature takes the image
    // itself and so does not fit Factory.
    registry.Register("Image",
                      [](GameObject& o, const DataReader& r) { ReadImage(r, o.AddComponent<Image>()); });
    registry.Register("Label", ReadLabel);
    registry.Register("Button",
                      [](GameObject& o, const DataReader& r) { ReadButton(r, o.AddComponent<Button>()); });
    registry.Register("View", ReadView);
    registry.Register("ScrollView", [](GameObject& o, const DataReader& r) {
        ReadScrollView(r, o.AddComponent<ScrollView>());
    });
    registry.Register("TextInput", ReadTextInput);
    registry.Register("ParticleEffect", ReadParticleEffect);
    registry.Register("DebugConsoleView", [](GameObject& o, const DataReader& r) {
        auto& console = o.AddComponent<DebugConsoleView>();
        r.Optional("keptLines", console.keptLines);
        // Checked after the optional read, so the default must lie within 1 to 1000 as well.
        if (console.keptLines < 1 || console.keptLines > 1000) {
            r.Fail(r.Field("keptLines"), "must be from 1 to 1000 lines");
        }
    });
    registry.Register("RectMask", [](GameObject& o, const DataReader&) { o.AddComponent<RectMask>(); });
    registry.Register("WorldAnchor", ReadWorldAnchor);
    registry.Register("CountryFlag", ReadCountryFlag);
    return registry;
}

void UiComponentRegistry::Register(std::string type, Factory factory) {
    // Indexing creates the entry or overwrites the one already there, so the last registration of
    // a name wins.
    _factories[std::move(type)] = std::move(factory);
}

const UiComponentRegistry::Factory* UiComponentRegistry::Find(std::string_view type) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = _factories.find(type);
    // The pointer refers into the map: adding other types leaves it valid, registering the same
    // name changes what it points to, and it must not outlive the registry. An unknown type gives
    // null.
    return it == _factories.end() ? nullptr : &it->second;
}

}  // namespace engine
