/*
 * Builds a JSON tree in memory through a stack of open containers: each write asks Slot for a
 * place in the container on top. Begin calls push a container and End calls pop it, so they must
 * pair up. Only the innermost container grows, which keeps the stacked pointers to the outer ones
 * valid.
 */
#include "engine/core/JsonFieldWriter.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

double Round(double v) {
    // 0.12344 becomes 1234.4 steps, rounds to 1234 and comes back as about 0.1234.
    constexpr double kStep = 1e-4;
    return std::round(v / kStep) * kStep;
}

}  // namespace

JsonFieldWriter::JsonFieldWriter() {
    _open.push_back(&_root);
}

nlohmann::ordered_json& JsonFieldWriter::Slot(std::string_view name) {
    nlohmann::ordered_json& current = *_open.back();
    // A list ignores the name and appends a new element; an object reuses an existing key, so a
    // later write replaces the value.
    if (current.is_array()) {
        current.push_back(nullptr);
        return current.back();
    }
    return current[std::string(name)];
}

void JsonFieldWriter::Bool(std::string_view name, bool value) {
    Slot(name) = value;
}

void JsonFieldWriter::Int(std::string_view name, int64_t value) {
    Slot(name) = value;
}

void JsonFieldWriter::Float(std::string_view name, double value) {
    Slot(name) = value;
}

void JsonFieldWriter::String(std::string_view name, std::string_view value) {
    Slot(name) = std::string(value);
}

void JsonFieldWriter::Vec3(std::string_view name, const glm::vec3& value) {
    Slot(name) = nlohmann::ordered_json::array({Round(value.x), Round(value.y), Round(value.z)});
}

void JsonFieldWriter::Null(std::string_view name) {
    Slot(name) = nullptr;
}

void JsonFieldWriter::Open(std::string_view name, nlohmann::ordered_json empty) {
    nlohmann::ordered_json& slot = Slot(name);
    // Reopening keeps what an earlier describer wrote; anything else of that name is replaced.
    if (slot.type() != empty.type()) {
        slot = std::move(empty);
    }
    _open.push_back(&slot);
}

void JsonFieldWriter::Close() {
    assert(_open.size() > 1 && "an End without its Begin");
    // The root is never popped, so Slot has a container even when asserts are compiled out.
    if (_open.size() > 1) {
        _open.pop_back();
    }
}

void JsonFieldWriter::BeginObject(std::string_view name) {
    Open(name, nlohmann::ordered_json::object());
}

void JsonFieldWriter::EndObject() {
    Close();
}

void JsonFieldWriter::BeginList(std::string_view name) {
    Open(name, nlohmann::ordered_json::array());
}

void JsonFieldWriter::EndList() {
    Close();
}

}  // namespace engine
