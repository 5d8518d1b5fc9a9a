/*
 * Turns environment variables into a path, trying the candidates in order and ending with the
 * current folder.
 */
#include "engine/store/UserDataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the caller falls through to its next
    // choice.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

}  // namespace

fs::path UserDataFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = EnvironmentFolder("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "tidytrio";
    }
    if (auto home = EnvironmentFolder("HOME")) {
        return *home / ".local" / "share" / "tidytrio";
    }
    // The error_code overload doesn't throw: if the current folder can't be read, the relative
    // name is returned.
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? fs::path(".tidytrio") : current / ".tidytrio";
}

fs::path DefaultStoreFile(const fs::path& folder) {
    return folder / "preferences.sqlite3";
}

}  // namespace engine
