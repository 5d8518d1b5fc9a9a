/*
 * Builds the error text for bad data files, turns a file into JSON, and picks between the override
 * and built-in copy of a name.
 */
#include "engine/core/DataReader.h"

#include "engine/store/JsonText.h"

#include <fstream>
#include <sstream>

namespace engine {

// An empty field is left out: "a.json: is not valid JSON" against "a.json: tray.size must be an
// integer".
DataError::DataError(const std::string& file, const std::string& field, const std::string& problem)
    : std::runtime_error(field.empty() ? file + ": " + problem : file + ": " + field + " " + problem),
      _file(file),
      _field(field) {}

nlohmann::json DataReader::ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DataError(file.filename().string(), "", "cannot be read (" + file.string() + ")");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    auto json = JsonText::Parse(buffer.str(), error);
    if (!json) {
        throw DataError(file.filename().string(), "", "is not valid JSON: " + error);
    }
    return std::move(*json);
}

std::filesystem::path DataFiles::Resolve(const std::string& name) const {
    if (_overrides) {
        auto candidate = *_overrides / name;
        if (std::filesystem::exists(candidate)) {
            return candidate;
        }
    }
    // Returned without an existence check; a missing file fails when ParseFile opens it.
    return _builtIn / name;
}

}  // namespace engine
