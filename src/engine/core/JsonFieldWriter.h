#pragma once

#include "engine/core/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {

// A visitor that writes what it is told as JSON, in the order told. An object opened again under
// the same name is reopened, so several describers can fill one section ("hubs"). Vectors are
// rounded to 1e-4 so that the same run gives the same text byte for byte.
class JsonFieldWriter : public FieldVisitor {
public:
    JsonFieldWriter();

    void Bool(std::string_view name, bool value) override;
    void Int(std::string_view name, int64_t value) override;
    void Float(std::string_view name, double value) override;
    void String(std::string_view name, std::string_view value) override;
    void Vec3(std::string_view name, const glm::vec3& value) override;
    void Null(std::string_view name) override;
    void BeginObject(std::string_view name) override;
    void EndObject() override;
    void BeginList(std::string_view name) override;
    void EndList() override;

    // The JSON written so far (an object at the top).
    const nlohmann::ordered_json& Result() const { return _root; }
    nlohmann::ordered_json Take() { return std::move(_root); }

private:
    nlohmann::ordered_json& Slot(std::string_view name);
    void Open(std::string_view name, nlohmann::ordered_json empty);
    void Close();

    nlohmann::ordered_json _root = nlohmann::ordered_json::object();
    std::vector<nlohmann::ordered_json*> _open;
};

}  // namespace engine
