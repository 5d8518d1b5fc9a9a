#include "engine/ui/UiComponentRegistry.h"

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

bool ParseHex(const std::string& text, glm::vec4& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return false;
    }
    glm::vec4 c(1.0f);
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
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
    r.Optional("matchWidthOrHeight", canvas.matchWidthOrHeight);
    r.Optional("matchWidthWhenNarrower", canvas.matchWidthWhenNarrower);
    r.Optional("sortOrder", canvas.sortOrder);
}

void ReadLabel(GameObject& o, const DataReader& r) {
    auto& label = o.AddComponent<Label>();
    r.Optional("text", label.text);
    r.Optional("fontSize", label.fontSize);
    r.Optional("bold", label.bold);
    r.Optional("align", label.align);
    r.Optional("verticalAlign", label.verticalAlign);
    UiComponentRegistry::ReadColor(r, "color", label.color);
    UiComponentRegistry::ReadColor(r, "outlineColor", label.outlineColor);
    r.Optional("outlineWidth", label.outlineWidth);
    r.Optional("raycastTarget", label.raycastTarget);
}

void ReadView(GameObject& o, const DataReader& r) {
    auto& view = o.AddComponent<View>();
    r.Optional("animation", view.animation);
    r.Optional("duration", view.animationDuration);
}

void ReadParticleEffect(GameObject& o, const DataReader& r) {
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
    if (!(burst.lifetime > 0.0f)) {
        r.Fail(r.Path() + ".lifetime", "must be above 0");
    }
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
    r.Optional("textPath", input.textPath);
}

// The element follows a point of the 3D scene: "target" names the object by its path, "offset" moves
// the point in world units.
void ReadWorldAnchor(GameObject& o, const DataReader& r) {
    auto& anchor = o.AddComponent<WorldAnchor>();
    r.Required("target", anchor.targetPath);
    r.Optional("offset", anchor.worldOffset);
}

}  // namespace

void UiComponentRegistry::ReadColor(const DataReader& r, std::string_view key, glm::vec4& out) {
    if (!r.Has(key)) {
        return;
    }
    const auto& node = r.Node().at(std::string(key));
    const std::string field = r.Path().empty() ? std::string(key) : r.Path() + "." + std::string(key);
    if (node.is_string()) {
        if (!ParseHex(node.get<std::string>(), out)) {
            r.Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        return;
    }
    if (node.is_array() && node.size() == 3) {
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
    if (r.Has("icon") && !IsIconName(image.icon)) {
        r.Fail(r.Path().empty() ? "icon" : r.Path() + ".icon",
               "must name an icon of the icons folder: lower-case letters, digits, '-' and '_'");
    }
    ReadColor(r, "color", image.color);
    r.Optional("raycastTarget", image.raycastTarget);
    r.Optional("shape", image.shape);
    r.Optional("cornerRadius", image.cornerRadius);
    ReadColor(r, "outlineColor", image.outlineColor);
    r.Optional("outlineWidth", image.outlineWidth);
    r.Optional("fillMethod", image.fillMethod);
    r.Optional("fillOrigin", image.fillOrigin);
    r.Optional("fillAmount", image.fillAmount);
    r.Optional("rotation", image.rotation);
}

void UiComponentRegistry::ReadScrollView(const DataReader& r, ScrollView& view) {
    r.Optional("horizontal", view.horizontal);
    r.Optional("vertical", view.vertical);
    r.Optional("inertia", view.inertia);
    r.Optional("decelerationRate", view.decelerationRate);
    r.Optional("content", view.contentPath);
    r.Optional("viewport", view.viewportPath);
}

UiComponentRegistry UiComponentRegistry::WithEngineComponents() {
    UiComponentRegistry registry;
    registry.Register("Canvas", ReadCanvas);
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
        r.Optional("keptLines", o.AddComponent<DebugConsoleView>().keptLines);
    });
    registry.Register("RectMask", [](GameObject& o, const DataReader&) { o.AddComponent<RectMask>(); });
    registry.Register("WorldAnchor", ReadWorldAnchor);
    return registry;
}

void UiComponentRegistry::Register(std::string type, Factory factory) {
    _factories[std::move(type)] = std::move(factory);
}

const UiComponentRegistry::Factory* UiComponentRegistry::Find(std::string_view type) const {
    auto it = _factories.find(type);
    return it == _factories.end() ? nullptr : &it->second;
}

}  // namespace engine
