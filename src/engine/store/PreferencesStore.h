#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a read of one key found. A failed read is not an absent key: a caller that took it for one
// could write defaults over a record it merely failed to see.
struct StoredValue {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    std::string text;

    bool Found() const { return status == Status::Found; }
    bool Failed() const { return status == Status::Failed; }
};

// A durable map of text keys to text values: the game keeps its saved record here.
// No operation throws; a failure is logged and answered with a safe result.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // True when a value is stored under the key (false also when the lookup failed).
    virtual bool HasKey(std::string_view key) = 0;
    // The value stored under the key, or nullopt when there is none or the lookup failed.
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    // The value under the key, or whether it is missing or could not be read (logged).
    virtual StoredValue Read(std::string_view key) = 0;
    // Stores the value under the key, replacing any older one, all or nothing.
    // Returns false and logs an error when the write failed; the older value then stays.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // Removes the key; removing a missing key succeeds. Returns false (logged) on failure.
    virtual bool DeleteKey(std::string_view key) = 0;
};

}  // namespace engine
