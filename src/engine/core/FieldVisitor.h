#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

namespace engine {

// Receives the state an object describes: named fields, and named objects and lists that nest.
// Inside a list the names are empty. Object and List keep every Begin paired with its End.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Bool(std::string_view name, bool value) = 0;
    virtual void Int(std::string_view name, int64_t value) = 0;
    virtual void Float(std::string_view name, double value) = 0;
    virtual void String(std::string_view name, std::string_view value) = 0;
    virtual void Vec3(std::string_view name, const glm::vec3& value) = 0;
    virtual void Null(std::string_view name) = 0;
    virtual void BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    virtual void BeginList(std::string_view name) = 0;
    virtual void EndList() = 0;

    // The fields body lists, inside an object of that name.
    template <class Body>
    void Object(std::string_view name, Body&& body) {
        BeginObject(name);
        body();
        EndObject();
    }
    // The entries body lists (with empty names), inside a list of that name.
    template <class Body>
    void List(std::string_view name, Body&& body) {
        BeginList(name);
        body();
        EndList();
    }
    // A JSON value field by field, keeping its key order (a record as it would be stored).
    void Json(std::string_view name, const nlohmann::ordered_json& value);
};

}  // namespace engine
