#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its player's data: $XDG_DATA_HOME/tidytrio, else $HOME/.local/share/tidytrio,
// else .tidytrio in the current folder. Only reads the environment; creates nothing.
std::filesystem::path UserDataFolder();

// The preferences store's file inside a data folder.
std::filesystem::path DefaultStoreFile(const std::filesystem::path& folder);

}  // namespace engine
