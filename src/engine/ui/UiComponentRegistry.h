#pragma once

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class DataReader;
class GameObject;
class Button;
class Image;
class ScrollView;

// The component types a UI layout file may name, each with the function that adds one to an object
// from its authored fields. The engine's own types come ready; the game registers its own on top.
class UiComponentRegistry {
public:
    using Factory = std::function<void(GameObject&, const DataReader&)>;

    // Canvas, Image, Label, Button, View, ScrollView, TextInput, RectMask, ParticleEffect, WorldAnchor,
    // CountryFlag.
    static UiComponentRegistry WithEngineComponents();

    // Adds or replaces the factory of a type name.
    void Register(std::string type, Factory factory);
    const Factory* Find(std::string_view type) const;

    // Readers of the authored fields, shared with the game's types that build on these.
    static void ReadButton(const DataReader& r, Button& button);
    static void ReadImage(const DataReader& r, Image& image);
    static void ReadScrollView(const DataReader& r, ScrollView& view);
    // A name an Image's icon may have: a plain file name of lower-case letters, digits, '-' and '_'.
    static bool IsIconName(std::string_view name);
    // A colour field: "#rrggbb", "#rrggbbaa" or a list of 3 or 4 numbers in 0..1.
    static void ReadColor(const DataReader& r, std::string_view key, glm::vec4& out);

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace engine
