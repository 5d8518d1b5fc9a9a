#include "engine/store/SqlitePreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/store/detail/SqliteStartCheck.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The start waits this long for another program's lock (long enough to ride out its checkpoint);
// after that a write that meets a lock gives up at once, so a save never holds up a frame.
constexpr int kStartWaitMs = 1000;
constexpr int kSaveWaitMs = 5;

constexpr const char* kSelectValue = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kSelectExists = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kUpsertValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM preferences WHERE key = ?1";

std::string Describe(sqlite3* db) {
    return fmt::format("{} (code {})", sqlite3_errmsg(db), db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

bool EnsureFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("Preferences store '{}': can't create folder '{}': {}", file.string(), folder.string(),
                   error.message());
        return false;
    }
    return true;
}

// SQLITE_STATIC: the text outlives the step, and StatementUse clears the binding right after.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, and a null pointer would bind SQL NULL.
    const char* chars = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, chars, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a cached statement ready for its next use, whichever way the current use ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// "preferences.sqlite3" becomes "preferences.sqlite3.damaged-20261223-214503" (a number follows when
// that name is taken), and its companions take the same name with their own ending.
fs::path SetAsideName(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    std::error_code error;
    for (int n = 2; fs::exists(name, error) || fs::exists(name.string() + "-wal", error); ++n) {
        name = fmt::format("{}-{}", base, n);
    }
    return name;
}

bool MoveIfPresent(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(from, error))) {
        return true;
    }
    fs::rename(from, to, error);
    if (error) {
        Log::Error("Preferences store '{}': can't move it aside to '{}': {}", from.string(), to.string(),
                   error.message());
        return false;
    }
    return true;
}

}  // namespace

bool SqlitePreferencesStore::SetAside(const std::filesystem::path& file, Database refused) {
    const fs::path kept = SetAsideName(file);
    // The companions move while the refused connection still holds them, so closing it cannot delete
    // the log; a damaged log is never left beside a fresh store either.
    for (const char* companion : {"-wal", "-shm"}) {
        if (!MoveIfPresent(file.string() + companion, kept.string() + companion)) {
            return false;
        }
    }
    refused.reset();
    if (!MoveIfPresent(file, kept)) {
        return false;
    }
    Log::Error(
        "Preferences store '{}': the file is damaged or not a database; it is kept as '{}' and the game "
        "starts on a fresh store",
        file.string(), kept.string());
    return true;
}

void SqlitePreferencesStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferencesStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::Open(const std::filesystem::path& file,
                                                                     Refusal* refusal) {
    Attempt attempt = TryOpen(file);
    if (refusal) {
        *refusal = attempt.refusal;
    }
    return std::move(attempt.store);
}

SqlitePreferencesStore::Attempt SqlitePreferencesStore::TryOpen(const std::filesystem::path& file) {
    Attempt attempt;
    std::error_code error;
    if (fs::is_directory(file, error)) {
        Log::Error("Preferences store '{}': opening failed: a folder stands where the file should be",
                   file.string());
        attempt.refusal = Refusal::Damaged;
        return attempt;
    }
    if (!EnsureFolder(file)) {
        attempt.refusal = Refusal::NoAccess;
        return attempt;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // owns the handle even when opening failed
    if (rc != SQLITE_OK) {
        detail::SqliteStartCheck::LogFailure(file, "opening", db.get());
        attempt.refusal = detail::SqliteStartCheck::RefusalOf(db.get());
        return attempt;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kStartWaitMs);
    attempt.refusal = detail::SqliteStartCheck::Run(file, db.get());
    if (attempt.refusal != Refusal::None) {
        // A damaged file's connection stays open for the caller: closing it lets SQLite delete the
        // -wal log, which may hold the player's newest saves.
        if (attempt.refusal == Refusal::Damaged) {
            attempt.refused = std::move(db);
        }
        return attempt;
    }
    sqlite3_busy_timeout(db.get(), kSaveWaitMs);
    std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore(file, std::move(db)));
    if (store->PrepareStatements()) {
        attempt.store = std::move(store);
    } else {
        attempt.refusal = Refusal::Failed;
    }
    return attempt;
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::OpenSettingDamageAside(
    const std::filesystem::path& file, Refusal* refusal) {
    Attempt attempt = TryOpen(file);
    if (attempt.refusal == Refusal::Damaged && SetAside(file, std::move(attempt.refused))) {
        attempt = TryOpen(file);
    }
    if (refusal) {
        *refusal = attempt.refusal;
    }
    return std::move(attempt.store);
}

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path file, Database db)
    : _file(std::move(file)), _db(std::move(db)) {}

SqlitePreferencesStore::~SqlitePreferencesStore() = default;

bool SqlitePreferencesStore::PrepareStatements() {
    _select = Prepare(kSelectValue);
    _exists = Prepare(kSelectExists);
    _upsert = Prepare(kUpsertValue);
    _delete = Prepare(kDeleteKey);
    return _select && _exists && _upsert && _delete;
}

SqlitePreferencesStore::Statement SqlitePreferencesStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        detail::SqliteStartCheck::LogFailure(_file, "preparing statements", _db.get());
        return nullptr;
    }
    return Statement(statement);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) {
    StatementUse use(_exists.get());
    if (BindText(_exists.get(), 1, key) != SQLITE_OK) {
        LogFailure("looking up", key);
        return false;
    }
    int rc = sqlite3_step(_exists.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        LogFailure("looking up", key);
    }
    return rc == SQLITE_ROW;
}

std::optional<std::string> SqlitePreferencesStore::GetString(std::string_view key) {
    StoredValue value = Read(key);
    if (!value.Found()) {
        return std::nullopt;
    }
    return std::move(value.text);
}

StoredValue SqlitePreferencesStore::Read(std::string_view key) {
    StatementUse use(_select.get());
    if (BindText(_select.get(), 1, key) != SQLITE_OK) {
        LogFailure("reading", key);
        return {StoredValue::Status::Failed, {}};
    }
    int rc = sqlite3_step(_select.get());
    if (rc == SQLITE_DONE) {
        return {StoredValue::Status::Missing, {}};
    }
    if (rc != SQLITE_ROW) {
        LogFailure("reading", key);
        return {StoredValue::Status::Failed, {}};
    }
    // The text pointer is fetched before its length, as SQLite asks.
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(_select.get(), 0));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(_select.get(), 0));
    return {StoredValue::Status::Found, chars ? std::string(chars, size) : std::string()};
}

// In autocommit mode a single statement is its own transaction: SQLite commits it whole or not at
// all, and rolls it back itself when the step fails.
bool SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    StatementUse use(_upsert.get());
    bool written = BindText(_upsert.get(), 1, key) == SQLITE_OK &&
                   BindText(_upsert.get(), 2, value) == SQLITE_OK &&
                   sqlite3_step(_upsert.get()) == SQLITE_DONE;
    if (!written) {
        LogFailure("writing", key);
    }
    return written;
}

bool SqlitePreferencesStore::DeleteKey(std::string_view key) {
    StatementUse use(_delete.get());
    bool deleted = BindText(_delete.get(), 1, key) == SQLITE_OK && sqlite3_step(_delete.get()) == SQLITE_DONE;
    if (!deleted) {
        LogFailure("deleting", key);
    }
    return deleted;
}

void SqlitePreferencesStore::LogFailure(std::string_view what, std::string_view key) const {
    Log::Error("Preferences store '{}': {} '{}' failed: {}", _file.string(), what, key, Describe(_db.get()));
}

}  // namespace engine
