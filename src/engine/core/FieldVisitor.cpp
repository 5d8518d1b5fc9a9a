/*
 * Replays a JSON value as visitor calls, so a stored record is described in the same way as live
 * fields. Objects and arrays recurse through Object and List, which pair each Begin with its End;
 * other values end in a single call.
 */
#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

namespace engine {

void FieldVisitor::Json(std::string_view name, const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::object:
            Object(name, [&] {
                for (const auto& [key, field] : value.items()) {
                    Json(key, field);
                }
            });
            return;
        case Type::array:
            List(name, [&] {
                for (const auto& entry : value) {
                    // Entries get an empty name, as the visitor expects inside a list.
                    Json({}, entry);
                }
            });
            return;
        case Type::boolean:
            Bool(name, value.get<bool>());
            return;
        case Type::number_integer:
        case Type::number_unsigned:
            Int(name, value.get<int64_t>());
            return;
        case Type::number_float:
            Float(name, value.get<double>());
            return;
        case Type::string:
            String(name, value.get_ref<const std::string&>());
            return;
        // Takes null and the remaining kinds, such as binary, so the field still shows up under
        // its name.
        default:
            Null(name);
            return;
    }
}

}  // namespace engine
