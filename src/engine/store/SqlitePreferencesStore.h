#pragma once

#include "engine/store/PreferencesStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file, one row per key. Each write is a single transaction in WAL mode,
// so a process killed at any moment leaves the old value or the new one under a key, never a mix.
// Use from one thread at a time.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    // Opens the store in `file`, creating it and its folders when missing. Returns nullptr, with an
    // error logged, when the file can't be opened, is not a database or is damaged.
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file);

    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    bool HasKey(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePreferencesStore(std::filesystem::path file, Database db);
    bool PrepareStatements();
    Statement Prepare(const char* sql);
    void LogFailure(std::string_view what, std::string_view key) const;

    std::filesystem::path _file;
    // Declared before the statements so that they are finalized before the database closes.
    Database _db;
    Statement _select;
    Statement _exists;
    Statement _upsert;
    Statement _delete;
};

}  // namespace engine
