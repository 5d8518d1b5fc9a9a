#pragma once

#include "engine/core/DataReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>

namespace engine {

class Scene;

// Builds UI trees from authored data and binds them by path. A node is
//   { "name": "OpenPlaceBtn", "active": true,
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "anchor": [x, y] (both at once),
//               "stretch": true (anchors 0..1), "pivot": [x, y], "position": [x, y], "size": [w, h] },
//     "scale": s or [sx, sy],
//     "components": [ { "type": "Image", ...fields }, ... ],
//     "children": [ ...nodes ] }
// Every node gets a RectTransform (by default centred, 100 x 100). Faults throw engine::DataError
// naming the file and the node's path.
class UiLayout {
public:
    UiLayout(const UiComponentRegistry& registry, std::string file)
        : _registry(registry), _file(std::move(file)) {}

    // Builds the node and everything below it under parent (a root when null); returns its object.
    GameObject& Build(Scene& scene, const nlohmann::json& node, GameObject* parent = nullptr) const;

    // The member `name` of a layout document, or a DataError naming it.
    static const nlohmann::json& Section(const nlohmann::json& document, const std::string& name,
                                         const std::string& file);
    // Every icon the Image components of a layout document name (any node below any section), each
    // once: what a program that draws the layout must be able to rasterise before it starts.
    static std::set<std::string> IconNames(const nlohmann::json& document);
    // The object at a path of the scene, or a DataError naming the path: a ref the game needs.
    static GameObject& RequireObject(const Scene& scene, std::string_view path, const std::string& file);
    // The component of type T on the object at a path, or a DataError naming the path.
    template <class T>
    static T& Require(const Scene& scene, std::string_view path, const std::string& file) {
        GameObject& object = RequireObject(scene, path, file);
        T* component = object.GetComponent<T>();
        if (!component) {
            throw DataError(file, std::string(path), "lacks the component the game binds there");
        }
        return *component;
    }

private:
    void ReadRect(const DataReader& r, GameObject& object) const;
    void AddComponents(const DataReader& r, GameObject& object, const std::string& path) const;

    const UiComponentRegistry& _registry;
    std::string _file;
};

}  // namespace engine
