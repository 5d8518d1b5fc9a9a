#include "engine/store/SqlitePreferencesStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out another process's checkpoint, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelectValue = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kSelectExists = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kUpsertValue =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM preferences WHERE key = ?1";

std::string Describe(sqlite3* db) {
    return fmt::format("{} (code {})", sqlite3_errmsg(db), db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

bool ReportsDamage(sqlite3* db) {
    const int code = (db ? sqlite3_errcode(db) : SQLITE_NOMEM) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

void LogOpenFailure(const fs::path& file, std::string_view stage, sqlite3* db) {
    Log::Error("Preferences store '{}': {} failed: {}{}", file.string(), stage, Describe(db),
               ReportsDamage(db) ? "; the file is not a preferences database or is damaged" : "");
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

// Runs a constant statement and gives the text of its first column in its first row ("" if no row).
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = chars ? chars : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        text.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// WAL: a commit is one append to the log, sealed by a checksummed commit frame, and readers ignore
// a torn tail, so a process killed mid-write leaves the old value. synchronous=NORMAL drops the
// fsync on each commit: that only matters when the machine itself loses power, which can then
// forget the newest saves but still never leaves a torn one. FULL would cost an fsync per save.
bool ConfigureJournal(const fs::path& file, sqlite3* db) {
    std::string mode;
    if (QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK) {
        LogOpenFailure(file, "reading the file", db);
        return false;
    }
    if (mode != "wal") {
        // Still atomic through the rollback journal, only slower (a file system without shared memory).
        Log::Warning("Preferences store '{}': WAL refused, journal mode stays '{}'", file.string(), mode);
    }
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogOpenFailure(file, "setting synchronous mode", db);
        return false;
    }
    return true;
}

// SQLite lists the problems it found on many lines, as many as there are broken pages.
std::string OneLine(std::string_view text) {
    constexpr std::size_t kMaxLength = 300;
    std::string line;
    for (char c : text.substr(0, kMaxLength)) {
        line += c == '\n' ? std::string_view("; ") : std::string_view(&c, 1);
    }
    return text.size() > kMaxLength ? line + "..." : line;
}

enum class Integrity { Intact, Damaged, Unchecked };

// A damaged file is refused at open, so the caller can start afresh instead of reading garbage later.
Integrity CheckIntegrity(const fs::path& file, sqlite3* db) {
    std::string verdict;
    if (QueryText(db, "PRAGMA quick_check", verdict) != SQLITE_OK) {
        LogOpenFailure(file, "checking the file", db);
        return ReportsDamage(db) ? Integrity::Damaged : Integrity::Unchecked;
    }
    if (verdict != "ok") {
        Log::Error("Preferences store '{}': the file is damaged: {}", file.string(), OneLine(verdict));
        return Integrity::Damaged;
    }
    return Integrity::Intact;
}

bool CreateTable(const fs::path& file, sqlite3* db) {
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogOpenFailure(file, "creating the table", db);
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

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::Open(const std::filesystem::path& file) {
    return TryOpen(file).store;
}

SqlitePreferencesStore::Attempt SqlitePreferencesStore::TryOpen(const std::filesystem::path& file) {
    Attempt attempt;
    std::error_code error;
    if (fs::is_directory(file, error)) {
        Log::Error("Preferences store '{}': opening failed: a folder stands where the file should be",
                   file.string());
        attempt.damaged = true;
        return attempt;
    }
    if (!EnsureFolder(file)) {
        return attempt;
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // owns the handle even when opening failed
    if (rc != SQLITE_OK) {
        LogOpenFailure(file, "opening", db.get());
        attempt.damaged = ReportsDamage(db.get());
        return attempt;
    }
    // A refused file's connection stays open for the caller: closing it lets SQLite delete the -wal
    // log, which may hold the player's newest saves.
    const auto refuse = [&](bool damaged) {
        attempt.damaged = damaged;
        if (damaged) {
            attempt.refused = std::move(db);
        }
        return std::move(attempt);
    };
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    if (!ConfigureJournal(file, db.get())) {
        return refuse(ReportsDamage(db.get()));
    }
    if (const Integrity integrity = CheckIntegrity(file, db.get()); integrity != Integrity::Intact) {
        return refuse(integrity == Integrity::Damaged);
    }
    if (!CreateTable(file, db.get())) {
        return refuse(ReportsDamage(db.get()));
    }
    std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore(file, std::move(db)));
    if (store->PrepareStatements()) {
        attempt.store = std::move(store);
    }
    return attempt;
}

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::OpenSettingDamageAside(
    const std::filesystem::path& file) {
    Attempt attempt = TryOpen(file);
    if (attempt.store || !attempt.damaged) {
        return std::move(attempt.store);
    }
    if (!SetAside(file, std::move(attempt.refused))) {
        return nullptr;
    }
    return TryOpen(file).store;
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
        LogOpenFailure(_file, "preparing statements", _db.get());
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
