#include "engine/store/detail/SqliteStartCheck.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
// The table as kCreateTable makes it, in the words DescribeColumns uses.
constexpr std::string_view kColumns = "key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL";

std::string Describe(sqlite3* db) {
    return fmt::format("{} (code {})", sqlite3_errmsg(db), db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

// Runs a constant statement and gives the text of each column of its first `maxRows` rows.
int Query(sqlite3* db, const std::string& sql, std::vector<Row>& rows, std::size_t maxRows = 64) {
    rows.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW && rows.size() < maxRows) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.emplace_back(chars ? chars : "");
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// SQLite lists the problems it found on many rows, as many as there are broken pages.
std::string OneLine(const std::vector<Row>& rows) {
    constexpr std::size_t kMaxLength = 300;
    std::string line;
    for (const Row& row : rows) {
        line += (line.empty() ? "" : "; ") + (row.empty() ? std::string() : row[0]);
    }
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line.size() > kMaxLength ? line.substr(0, kMaxLength) + "..." : line;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The columns of PRAGMA table_info (cid, name, type, notnull, dflt_value, pk) in kColumns' words.
std::string DescribeColumns(const std::vector<Row>& columns) {
    std::string described;
    for (const Row& column : columns) {
        if (column.size() < 6) {
            continue;
        }
        described += fmt::format("{}{} {}{}{}", described.empty() ? "" : ", ", column[1], Upper(column[2]),
                                 column[3] != "0" ? " NOT NULL" : "", column[5] != "0" ? " PRIMARY KEY" : "");
    }
    return described;
}

}  // namespace

SqliteStartCheck::Refusal SqliteStartCheck::Run(const fs::path& file, sqlite3* db) {
    for (auto* check : {&ConfigureJournal, &CheckIntegrity, &CheckTable, &CheckOneRowPerKey, &TryWrite}) {
        if (const Refusal refusal = check(file, db); refusal != Refusal::None) {
            return refusal;
        }
    }
    return Refusal::None;
}

SqliteStartCheck::Refusal SqliteStartCheck::RefusalOf(sqlite3* db) {
    switch ((db ? sqlite3_errcode(db) : SQLITE_NOMEM) & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Refusal::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Refusal::Locked;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Refusal::NoAccess;
        default:
            return Refusal::Failed;
    }
}

void SqliteStartCheck::LogFailure(const fs::path& file, std::string_view stage, sqlite3* db) {
    Log::Error(
        "Preferences store '{}': {} failed: {}{}", file.string(), stage, Describe(db),
        RefusalOf(db) == Refusal::Damaged ? "; the file is not a preferences database or is damaged" : "");
}

// WAL: a commit is one append to the log, sealed by a checksummed commit frame, and readers ignore
// a torn tail, so a process killed mid-write leaves the old value. synchronous=NORMAL drops the
// fsync on each commit: that only matters when the machine itself loses power, which can then
// forget the newest saves but still never leaves a torn one. FULL would cost an fsync per save.
SqliteStartCheck::Refusal SqliteStartCheck::ConfigureJournal(const fs::path& file, sqlite3* db) {
    std::vector<Row> mode;
    if (Query(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK) {
        LogFailure(file, "reading the file", db);
        return RefusalOf(db);
    }
    if (mode.empty() || mode[0].empty() || mode[0][0] != "wal") {
        // Still atomic through the rollback journal, only slower (a file system without shared memory).
        Log::Warning("Preferences store '{}': WAL refused, journal mode stays '{}'", file.string(),
                     mode.empty() || mode[0].empty() ? "" : mode[0][0]);
    }
    if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure(file, "setting synchronous mode", db);
        return RefusalOf(db);
    }
    return Refusal::None;
}

// The full check, not quick_check: only it compares every index entry with its row, and a key index
// that misses a row would make the record look absent (and the next save add a second one).
SqliteStartCheck::Refusal SqliteStartCheck::CheckIntegrity(const fs::path& file, sqlite3* db) {
    std::vector<Row> verdict;
    if (Query(db, "PRAGMA integrity_check(20)", verdict) != SQLITE_OK) {
        LogFailure(file, "checking the file", db);
        return RefusalOf(db);
    }
    if (verdict.size() != 1 || verdict[0].empty() || verdict[0][0] != "ok") {
        Log::Error("Preferences store '{}': the file is damaged: {}", file.string(), OneLine(verdict));
        return Refusal::Damaged;
    }
    return Refusal::None;
}

// A file with no table yet is a new store; one whose tables are all others' is not ours to write in
// (its preferences table renamed, or another program's database).
SqliteStartCheck::Refusal SqliteStartCheck::CheckTable(const fs::path& file, sqlite3* db) {
    std::vector<Row> found;
    if (Query(db, "SELECT type FROM sqlite_master WHERE name = 'preferences' COLLATE NOCASE", found) !=
        SQLITE_OK) {
        LogFailure(file, "reading the tables", db);
        return RefusalOf(db);
    }
    if (!found.empty() && found[0][0] != "table") {
        Log::Error("Preferences store '{}': the file is damaged: 'preferences' is a {}, not a table",
                   file.string(), found[0][0]);
        return Refusal::Damaged;
    }
    if (!found.empty()) {
        return CheckColumns(file, db);
    }
    std::vector<Row> others;
    if (Query(db,
              R"(SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\_%' ESCAPE '\' ORDER BY name)",
              others, 5) != SQLITE_OK) {
        LogFailure(file, "reading the tables", db);
        return RefusalOf(db);
    }
    if (!others.empty()) {
        Log::Error(
            "Preferences store '{}': the file is damaged: it has no preferences table, only {} (the table "
            "was renamed, or the file is another program's database)",
            file.string(), OneLine(others));
        return Refusal::Damaged;
    }
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure(file, "creating the table", db);
        return RefusalOf(db);
    }
    return Refusal::None;
}

// The key is the primary key, so the table itself keeps one row per key; a table of another shape
// could hold two records under one key, or none the game's statements can reach.
SqliteStartCheck::Refusal SqliteStartCheck::CheckColumns(const fs::path& file, sqlite3* db) {
    std::vector<Row> columns;
    if (Query(db, "PRAGMA table_info(preferences)", columns) != SQLITE_OK) {
        LogFailure(file, "reading the table", db);
        return RefusalOf(db);
    }
    if (const std::string described = DescribeColumns(columns); described != kColumns) {
        Log::Error(
            "Preferences store '{}': the file is damaged: its preferences table has the columns ({}), "
            "not ({})",
            file.string(), described, kColumns);
        return Refusal::Damaged;
    }
    return Refusal::None;
}

// NOT INDEXED reads the rows themselves, so a key index that lost an entry cannot hide a second row.
SqliteStartCheck::Refusal SqliteStartCheck::CheckOneRowPerKey(const fs::path& file, sqlite3* db) {
    std::vector<Row> twice;
    if (Query(db,
              "SELECT key, count(*) FROM preferences NOT INDEXED GROUP BY key HAVING count(*) > 1 LIMIT 1",
              twice) != SQLITE_OK) {
        LogFailure(file, "reading the keys", db);
        return RefusalOf(db);
    }
    if (!twice.empty()) {
        Log::Error("Preferences store '{}': the file is damaged: the key '{}' has {} rows", file.string(),
                   twice[0][0], twice[0][1]);
        return Refusal::Damaged;
    }
    return Refusal::None;
}

// A read-only file opens (SQLite falls back to reading) and a lock held by another program does not
// stop reads, so only a write shows that saves would go through. Setting the header's user version
// to what it is commits a real transaction and changes nothing.
SqliteStartCheck::Refusal SqliteStartCheck::TryWrite(const fs::path& file, sqlite3* db) {
    std::vector<Row> version;
    if (Query(db, "PRAGMA user_version", version) != SQLITE_OK || version.empty()) {
        LogFailure(file, "reading the file", db);
        return RefusalOf(db);
    }
    const std::string write = "PRAGMA user_version = " + version[0][0];
    if (sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure(file, "a test write", db);
        return RefusalOf(db);
    }
    return Refusal::None;
}

}  // namespace engine::detail
