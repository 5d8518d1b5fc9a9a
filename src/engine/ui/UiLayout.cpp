/*
 * Builds a tree of game objects from a JSON layout. For each node Build checks the keys, creates
 * the object, sets its active state, reads its rect, adds its components through the registry and
 * only then recurses into the children, so a parent is complete before its first child exists.
 * Each fault is reported with the file and a path that grows with the recursion. The static
 * helpers serve the callers: Section picks a root node out of a document, IconNames scans one
 * without building it, and RequireObject finds a built object again.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {
namespace {

// CheckKeys rejects any other key, so a new node field has to be added here as well as read.
constexpr std::array<std::string_view, 6> kNodeKeys{"name",  "active",     "rect",
                                                    "scale", "components", "children"};

// Covers the node's own keys only, not those inside its rect or its components; a misspelt key is
// thus reported instead of being ignored.
void CheckKeys(const DataReader& r, const std::string& path) {
    for (auto& [key, value] : r.Node().items()) {
        if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end()) {
            r.Fail(path + "." + key, "is not a field of a UI node");
        }
    }
}

// Paths bind the game to its UI: two children of one name would leave the second out of reach.
void RequireUniqueNames(const DataReader& r, const std::string& path, const nlohmann::json& children) {
    std::set<std::string> names;
    for (const auto& child : children) {
        // Children without a usable name are passed over, since Build requires one when it reaches
        // them; insert gives false in second when the name is already in the set.
        if (child.is_object() && child.contains("name") && child.at("name").is_string() &&
            !names.insert(child.at("name").get<std::string>()).second) {
            r.Fail(path + "/" + child.at("name").get<std::string>(), "names a second child of the same name");
        }
    }
}

}  // namespace

GameObject& UiLayout::Build(Scene& scene, const nlohmann::json& node, GameObject* parent) const {
    const std::string parentPath = parent ? parent->Path() : std::string();
    if (!node.is_object()) {
        throw DataError(_file, parentPath, "has a child that is not an object");
    }
    // Two readers are needed: until the name is known a fault can only be placed under the
    // parent's path, and after that self reports under the node's own.
    DataReader r(node, _file, parentPath);
    std::string name;
    r.Required("name", name);
    // Paths are names joined with '/', so "Menu" and "Play" give "Menu/Play"; a slash inside a
    // name would read as a further level.
    if (name.empty() || name.find('/') != std::string::npos) {
        r.Fail(parentPath + ".name", "must be a name without '/'");
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    DataReader self(node, _file, path);
    CheckKeys(self, path);

    GameObject& object = scene.CreateObject(name, parent);
    bool active = true;
    self.Optional("active", active);
    // Inactive before any component is added, so they awake only when it is first shown.
    object.SetActive(active);
    ReadRect(self, object);
    AddComponents(self, object, path);
    if (self.Has("children")) {
        const auto& children = node.at("children");
        if (!children.is_array()) {
            self.Fail(path + ".children", "must be a list");
        }
        // Done before the first child is built, so a duplicate name stops the build before any of
        // these children are created.
        RequireUniqueNames(self, path, children);
        for (const auto& child : children) {
            Build(scene, child, &object);
        }
    }
    return object;
}

void UiLayout::ReadRect(const DataReader& r, GameObject& object) const {
    // Added before anything is read, so a node without a rect still has the transform with its
    // defaults.
    auto& rect = object.AddComponent<RectTransform>();
    // Read ahead of the early return below, so a scale works without a rect. A single 2 gives (2,
    // 2, 1) and [2, 3] gives (2, 3, 1).
    if (r.Has("scale")) {
        const auto& scale = r.Node().at("scale");
        glm::vec2 s(1.0f);
        if (scale.is_number()) {
            float uniform = 1.0f;
            r.Required("scale", uniform);
            s = glm::vec2(uniform);
        } else {
            r.Required("scale", s);
        }
        object.transform().SetLocalScale(glm::vec3(s, 1.0f));
    }
    if (!r.Has("rect")) {
        return;
    }
    const auto& node = r.Node().at("rect");
    if (!node.is_object()) {
        r.Fail(r.Path() + ".rect", "must be an object");
    }
    DataReader rr(node, _file, r.Path() + ".rect");
    bool stretch = false;
    rr.Optional("stretch", stretch);
    // The order sets which key wins: stretch, then anchor, then anchorMin and anchorMax. Stretch
    // with an anchorMin of [0, 0.5] ends with anchors (0, 0.5) and (1, 1), and a size given as
    // well replaces the zero set here.
    if (stretch) {
        rect.anchorMin = glm::vec2(0.0f);
        rect.anchorMax = glm::vec2(1.0f);
        rect.sizeDelta = glm::vec2(0.0f);
    }
    glm::vec2 anchor;
    if (rr.Has("anchor")) {
        rr.Required("anchor", anchor);
        rect.anchorMin = rect.anchorMax = anchor;
    }
    rr.Optional("anchorMin", rect.anchorMin);
    rr.Optional("anchorMax", rect.anchorMax);
    rr.Optional("pivot", rect.pivot);
    rr.Optional("position", rect.anchoredPosition);
    rr.Optional("size", rect.sizeDelta);
}

void UiLayout::AddComponents(const DataReader& r, GameObject& object, const std::string& path) const {
    if (!r.Has("components")) {
        return;
    }
    const auto& list = r.Node().at("components");
    if (!list.is_array()) {
        r.Fail(path + ".components", "must be a list");
    }
    // Components are added in list order and after the RectTransform, so a factory can find on the
    // object only what came before it.
    for (size_t i = 0; i < list.size(); ++i) {
        // Faults name the entry by its index, as in "Menu/Play.components[0]".
        const std::string field = path + ".components[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            r.Fail(field, "must be an object");
        }
        DataReader cr(list[i], _file, field);
        std::string type;
        cr.Required("type", type);
        const auto* factory = _registry.Find(type);
        if (!factory) {
            cr.Fail(field + ".type", "names no UI component: \"" + type + "\"");
        }
        (*factory)(object, cr);
    }
}

// Returns a reference into the document, so the document must outlive the use of the result.
const nlohmann::json& UiLayout::Section(const nlohmann::json& document, const std::string& name,
                                        const std::string& file) {
    if (!document.is_object() || !document.contains(name)) {
        throw DataError(file, name, "is missing");
    }
    // Its root's own faults would name no path yet: they name the section.
    const nlohmann::json& root = document.at(name);
    if (!root.is_object()) {
        throw DataError(file, name, "must be a UI node");
    }
    if (!root.contains("name") || !root.at("name").is_string()) {
        throw DataError(file, name + ".name", "must be the root node's name");
    }
    return root;
}

std::set<std::string> UiLayout::IconNames(const nlohmann::json& document) {
    std::set<std::string> names;
    // The whole document is walked, so a node of any section and any depth counts; a malformed node
    // is the layout's own fault, reported when a scene is built from it.
    const auto walk = [&names](const nlohmann::json& node, const auto& self) -> void {
        if (node.is_object()) {
            const auto type = node.find("type");
            const auto icon = node.find("icon");
            // Both keys must sit on the same object: an icon beside another type adds nothing, but
            // the values below it are still walked.
            if (type != node.end() && *type == "Image" && icon != node.end() && icon->is_string()) {
                names.insert(icon->get<std::string>());
            }
            for (const auto& [key, value] : node.items()) {
                self(value, self);
            }
        } else if (node.is_array()) {
            for (const auto& value : node) {
                self(value, self);
            }
        }
    };
    // The lambda is handed to itself because it has no name to call inside its own body.
    walk(document, walk);
    return names;
}

// The file serves only to word the error; the lookup uses the scene and path alone.
GameObject& UiLayout::RequireObject(const Scene& scene, std::string_view path, const std::string& file) {
    GameObject* object = scene.FindObject(path);
    if (!object) {
        throw DataError(file, std::string(path), "is missing from the UI layout");
    }
    return *object;
}

}  // namespace engine
