#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace app {

// A fingerprint of the data a game plays on: every file of the built-in data folder, each replaced by
// the overlay's file of the same name, and the overlay's other files. Two runs with the same
// fingerprint played on the same data, so their figures can be compared.
// The fingerprint of each file is kept too, so a comparison of two runs can name the files whose
// change it shows.
struct DataHash {
    std::string all;                           // "fnv1a64:" and 16 hex digits, over every file
    std::map<std::string, std::string> files;  // relative name -> the same over that file alone

    // Over each file's relative name and bytes, in name order. Throws std::runtime_error naming a
    // file that cannot be read.
    static DataHash Of(const std::filesystem::path& builtIn,
                       const std::optional<std::filesystem::path>& overlay);
};

}  // namespace app
