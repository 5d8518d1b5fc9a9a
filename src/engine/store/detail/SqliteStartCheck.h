#pragma once

#include "engine/store/SqlitePreferencesStore.h"

#include <filesystem>
#include <string_view>

struct sqlite3;

namespace engine::detail {

// What a store file must pass before the game plays on it, in order: the journal set up, SQLite's
// full integrity check (every page, every index entry), a preferences table of the game's own shape
// (made in a file that has no table yet), one row per key, and a write. Each failure is logged
// with the file's name and answered with what kind of refusal it is.
class SqliteStartCheck {
public:
    using Refusal = SqlitePreferencesStore::Refusal;

    static Refusal Run(const std::filesystem::path& file, sqlite3* db);
    // The kind of refusal the connection's last error stands for.
    static Refusal RefusalOf(sqlite3* db);
    // Logs that a stage of opening the file failed, with SQLite's words for it.
    static void LogFailure(const std::filesystem::path& file, std::string_view stage, sqlite3* db);

private:
    static Refusal ConfigureJournal(const std::filesystem::path& file, sqlite3* db);
    static Refusal CheckIntegrity(const std::filesystem::path& file, sqlite3* db);
    static Refusal CheckTable(const std::filesystem::path& file, sqlite3* db);
    static Refusal CheckColumns(const std::filesystem::path& file, sqlite3* db);
    static Refusal CheckOneRowPerKey(const std::filesystem::path& file, sqlite3* db);
    static Refusal TryWrite(const std::filesystem::path& file, sqlite3* db);
};

}  // namespace engine::detail
