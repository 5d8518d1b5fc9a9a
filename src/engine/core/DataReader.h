#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A bad authored data file: names the file and the field, so the start can stop with one message.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& field, const std::string& problem);
    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }

private:
    std::string _file;
    std::string _field;
};

// Reads one settings record out of a JSON object with type checks. A record type R is read by a
// free function `void Read(DataReader&, R&)` found next to it; it calls Required / Optional for each
// field (and DataChecks for the bounds of its values). Enumerations need `bool FromName(std::string_view,
// E&)` for authored names; an integer is accepted only for an enumeration that also has `ToString(E)`
// and only when it is the value of one of its names. No list holds more than kMostListEntries.
class DataReader {
public:
    // The most entries of any list of a data file: a longer one is refused before its entries are read.
    static constexpr size_t kMostListEntries = 1000;

    // Keeps a reference to node, so the JSON must outlive the reader; file and path are held by
    // value.
    DataReader(const nlohmann::json& node, std::string file, std::string path = "")
        : _node(node), _file(std::move(file)), _path(std::move(path)) {}

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    const nlohmann::json& Node() const { return _node; }
    // Answers false on a node that is not an object. A key whose value is null counts as present
    // and then meets the type check.
    bool Has(std::string_view key) const { return _node.is_object() && _node.contains(key); }

    template <class T>
    void Required(std::string_view key, T& out) const {
        if (!Has(key)) {
            Fail(Field(key), "is missing");
        }
        ReadValue(_node.at(std::string(key)), Field(key), out);
    }
    template <class T>
    void Optional(std::string_view key, T& out) const {
        if (Has(key)) {
            ReadValue(_node.at(std::string(key)), Field(key), out);
        }
    }

    // The path of one of this record's fields, as errors name it ("claimStarsRoulette.arrowMoveTime").
    std::string Field(std::string_view key) const {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw DataError(_file, field, problem);
    }
    [[noreturn]] void Fail(const std::string& problem) const { Fail(_path, problem); }

    // Loads a record from a whole file; throws DataError on any fault.
    template <class R>
    static R LoadFile(const std::filesystem::path& file) {
        nlohmann::json root = ParseFile(file);
        // Value-initialized, so fields that Optional skips hold the record's defaults.
        R record{};
        // The empty path makes top-level fields read as plain keys, and a fault of the root itself
        // names the file alone.
        ReadValue(root, "", record, file.filename().string());
        return record;
    }
    static nlohmann::json ParseFile(const std::filesystem::path& file);

    // Entry point for callers without a reader: builds one for this node and passes on to the
    // private overload.
    template <class T>
    static void ReadValue(const nlohmann::json& node, const std::string& path, T& out,
                          const std::string& file) {
        DataReader(node, file, path).ReadValue(node, path, out);
    }

private:
    template <class T>
    void ReadValue(const nlohmann::json& node, const std::string& path, T& out) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) {
                Fail(path, "must be true or false");
            }
            out = node.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (node.is_string()) {
                if (!FromName(node.get<std::string>(), out)) {
                    Fail(path, "names no value: \"" + node.get<std::string>() + "\"");
                }
            } else if (node.is_number_integer()) {
                out = NamedValue<T>(node.get<int64_t>(), path);
            } else {
                Fail(path, "must be a name or an integer");
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (!node.is_number_integer()) {
                Fail(path, "must be an integer");
            }
            const auto v = node.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                Fail(path, "is out of range");
            }
            out = static_cast<T>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!node.is_number()) {
                Fail(path, "must be a number");
            }
            const double v = node.get<double>();
            if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
                Fail(path, "is out of range");
            }
            out = static_cast<T>(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) {
                Fail(path, "must be a text");
            }
            out = node.get<std::string>();
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            constexpr int n = T::length();
            if (!node.is_array() || static_cast<int>(node.size()) != n) {
                Fail(path, "must be a list of " + std::to_string(n) + " numbers");
            }
            for (int i = 0; i < n; ++i) {
                ReadValue(node[static_cast<size_t>(i)], path + "[" + std::to_string(i) + "]", out[i]);
            }
        } else if constexpr (IsVector<T>::value) {
            if (!node.is_array()) {
                Fail(path, "must be a list");
            }
            if (node.size() > kMostListEntries) {
                Fail(path, "holds " + std::to_string(node.size()) + " entries; a list holds at most " +
                               std::to_string(kMostListEntries));
            }
            out.clear();
            out.resize(node.size());
            for (size_t i = 0; i < node.size(); ++i) {
                ReadValue(node[i], path + "[" + std::to_string(i) + "]", out[i]);
            }
        } else {
            if (!node.is_object()) {
                Fail(path, "must be an object");
            }
            DataReader child(node, _file, path);
            Read(child, out);
        }
    }

    // The enumeration's value for an authored integer: one that has a name, or a DataError. An
    // enumeration without names to check against takes names only.
    template <class T>
    T NamedValue(int64_t value, const std::string& path) const {
        if constexpr (requires(T e) { ToString(e); }) {
            using U = std::underlying_type_t<T>;
            T named{};
            if (value >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                value <= static_cast<int64_t>(std::numeric_limits<U>::max()) &&
                FromName(ToString(static_cast<T>(value)), named) && named == static_cast<T>(value)) {
                return named;
            }
            Fail(path, "names no value: " + std::to_string(value));
        } else {
            Fail(path, "must be a name");
        }
    }

    // Picks out std::vector targets, whatever their allocator; std::string has its own branch
    // above.
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    // A reference, not a copy: in LoadFile the parsed root stays alive on the stack until the
    // record is filled.
    const nlohmann::json& _node;
    std::string _file;
    std::string _path;
};

// Finds authored data files: a file in the override folder (--data) replaces the built-in one of
// the same name.
class DataFiles {
public:
    DataFiles(std::filesystem::path builtIn, std::optional<std::filesystem::path> overrides = std::nullopt)
        : _builtIn(std::move(builtIn)), _overrides(std::move(overrides)) {}

    std::filesystem::path Resolve(const std::string& name) const;
    template <class R>
    R Load(const std::string& name) const {
        return DataReader::LoadFile<R>(Resolve(name));
    }
    nlohmann::json LoadJson(const std::string& name) const { return DataReader::ParseFile(Resolve(name)); }

private:
    std::filesystem::path _builtIn;
    std::optional<std::filesystem::path> _overrides;
};

}  // namespace engine
