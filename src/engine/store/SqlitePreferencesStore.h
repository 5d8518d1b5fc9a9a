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
    // The file is left untouched.
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file);
    // As Open, but a file that is not a database or is damaged (or a folder standing where the file
    // should be) is moved aside with its -wal and -shm companions, kept under a name that says when and
    // why, and a fresh store is opened in its place. A file that is only locked, busy or not
    // permitted is never moved: the answer is nullptr, as from Open.
    static std::unique_ptr<SqlitePreferencesStore> OpenSettingDamageAside(const std::filesystem::path& file);

    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    bool HasKey(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    StoredValue Read(std::string_view key) override;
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

    struct Attempt {
        std::unique_ptr<SqlitePreferencesStore> store;
        bool damaged = false;  // refused because of what the file holds, not because of access to it
        Database refused;      // the damaged file's connection, still open
    };

    SqlitePreferencesStore(std::filesystem::path file, Database db);
    static Attempt TryOpen(const std::filesystem::path& file);
    static bool SetAside(const std::filesystem::path& file, Database refused);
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
