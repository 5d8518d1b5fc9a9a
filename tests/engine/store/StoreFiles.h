#pragma once

// Real store files in the states a player's machine can leave them in: damaged in ways SQLite's
// quick check does not see, of another shape, read-only, or locked by another program.

#include "engine/store/SqlitePreferencesStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::test {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(file, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another program would.
inline void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first row's first column of a query on the file, through a connection of its own.
inline std::string QuerySql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = chars ? chars : "";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

// A store as the game leaves it when it quits: the record under LocalData, the log checkpointed
// into the file and removed, so the file alone holds everything.
inline void MakeStore(const std::filesystem::path& file, const std::string& record) {
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetString("LocalData", record));
}

// One byte of the key inside the key index's page changed: the row is still there, but a lookup by
// key no longer finds it.
inline void DamageTheKeyIndex(const std::filesystem::path& file) {
    const int page = std::stoi(
        QuerySql(file, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_preferences_1'"));
    const int pageSize = std::stoi(QuerySql(file, "PRAGMA page_size"));
    const std::string bytes = ReadBytes(file);
    const auto at = bytes.find("LocalData", static_cast<std::size_t>((page - 1) * pageSize));
    ASSERT_LT(at, static_cast<std::size_t>(page * pageSize)) << "the key is not in its index page";
    WriteBytes(file, "l", static_cast<std::streamoff>(at));
}

// Makes a file or folder read-only for the guard's life. Permission bits do not stop root, so when
// they do not stop this process the file system's immutable flag is set as well; Holds() says
// whether a write is really refused now (not as root without the right to set that flag).
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(std::filesystem::path path) : _path(std::move(path)) {
        struct stat status {};
        _mode = ::stat(_path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0644;
        ::chmod(_path.c_str(), _mode & ~static_cast<mode_t>(0222));
        if (Writable()) {
            _immutable = SetImmutable(true);
        }
    }
    ~ReadOnlyPath() { Release(); }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool Holds() const { return !Writable(); }
    void Release() {
        if (_immutable) {
            SetImmutable(false);
            _immutable = false;
        }
        ::chmod(_path.c_str(), _mode);
    }

private:
    bool IsFolder() const { return std::filesystem::is_directory(_path); }

    bool Writable() const {
        if (!IsFolder()) {
            const int fd = ::open(_path.c_str(), O_WRONLY);
            return fd >= 0 && ::close(fd) == 0;
        }
        const std::filesystem::path probe = _path / ".write-probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

    bool SetImmutable(bool on) const {
        const int fd = ::open(_path.c_str(), O_RDONLY | (IsFolder() ? O_DIRECTORY : 0));
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return set;
    }

    std::filesystem::path _path;
    mode_t _mode = 0644;
    bool _immutable = false;
};

// Another program in the middle of a write: it holds the store's write lock until it is destroyed.
class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(_db);
    }
    ~HeldWriteLock() {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

private:
    sqlite3* _db = nullptr;
};

}  // namespace engine::test
