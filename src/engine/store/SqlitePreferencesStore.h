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
    // Why a file gave no store.
    enum class Refusal {
        None,
        Damaged,   // not a database, damaged, or not a preferences store of this game's shape
        NoAccess,  // it or its folder cannot be read and written (read-only, not permitted)
        Locked,    // another program holds it locked past the start's wait
        Failed,    // anything else (a full disk, an I/O error)
    };

    // Opens the store in `file`, creating it and its folders when missing, after a check of the whole
    // file (every page and index entry, the table's shape, one row per key) and a test write, so that
    // a store the game could not save in is found at the start. Returns nullptr, with an error logged
    // and `refusal` (when given) saying why, when the file fails any of these; what it holds is left
    // as it was. A lock held by another program is waited for only here: a later write that meets
    // one gives up within a few milliseconds (logged), so a save never holds up a frame.
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file,
                                                        Refusal* refusal = nullptr);
    // As Open, but a file refused as damaged (or a folder standing where the file should be) is moved
    // aside with its -wal and -shm companions, kept under a name that says when and why, and a fresh
    // store is opened in its place. A file refused for any other reason is never moved: the answer is
    // nullptr, as from Open (`refusal` is Damaged only when the damaged file could not be moved).
    static std::unique_ptr<SqlitePreferencesStore> OpenSettingDamageAside(const std::filesystem::path& file,
                                                                          Refusal* refusal = nullptr);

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
        Refusal refusal = Refusal::None;
        Database refused;  // the damaged file's connection, still open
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
