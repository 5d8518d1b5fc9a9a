/*
 * Computes 64-bit FNV-1a fingerprints of data files, one per file and one over the whole set. Of
 * gathers the files by relative name, with the overlay's entries replacing built-in ones, and then
 * feeds each file to both hashes in a single read. The map's name order keeps the total
 * independent of the order in which the folders list their files.
 */
#include "app/bot/DataHash.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

namespace app {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void HashBytes(uint64_t& hash, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the upper bits; the
        // product wraps modulo 2^64 by design.
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kFnvPrime;
    }
}

// Relative name to the file that answers it; a later folder's file replaces an earlier one's.
void CollectDataFiles(const std::filesystem::path& folder,
                      std::map<std::string, std::filesystem::path>& files) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::follow_directory_symlink)) {
        if (entry.is_regular_file()) {
            // The generic form uses forward slashes, so names match across platforms.
            files[entry.path().lexically_relative(folder).generic_string()] = entry.path();
        }
    }
}

// `own` takes the contents alone, so renaming a file changes the total but not that file's
// fingerprint.
void HashDataFile(uint64_t& hash, uint64_t& own, const std::string& name, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("the data file {} cannot be read", file.string()));
    }
    // The name's end is marked so that "a" + "bc" and "ab" + "c" differ.
    HashBytes(hash, name.c_str(), name.size() + 1);
    char buffer[1 << 14];
    uint64_t size = 0;
    // A short last read fails yet still delivers bytes: 20000 bytes come as 16384 and then 3616,
    // which gcount catches.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        HashBytes(hash, buffer, static_cast<size_t>(in.gcount()));
        HashBytes(own, buffer, static_cast<size_t>(in.gcount()));
        size += static_cast<uint64_t>(in.gcount());
    }
    // The size and its terminating zero separate these contents from the next file's name.
    const std::string end = std::to_string(size);
    HashBytes(hash, end.c_str(), end.size() + 1);
}

std::string Hex(uint64_t hash) {
    return fmt::format("fnv1a64:{:016x}", hash);
}

}  // namespace

DataHash DataHash::Of(const std::filesystem::path& builtIn,
                      const std::optional<std::filesystem::path>& overlay) {
    std::map<std::string, std::filesystem::path> files;
    CollectDataFiles(builtIn, files);
    if (overlay) {
        CollectDataFiles(*overlay, files);
    }
    DataHash result;
    uint64_t hash = kFnvOffset;
    for (const auto& [name, file] : files) {
        uint64_t own = kFnvOffset;
        HashDataFile(hash, own, name, file);
        result.files[name] = Hex(own);
    }
    result.all = Hex(hash);
    return result;
}

}  // namespace app
