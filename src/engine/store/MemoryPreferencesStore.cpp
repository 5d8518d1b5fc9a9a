/*
 * A map stands in for the disk, with two switches that force failures. Every lookup goes through
 * Read, so the read switch covers HasKey and GetString too; both mutators ask RefuseWrite before
 * touching the map.
 */
#include "engine/store/MemoryPreferencesStore.h"

#include "engine/core/Log.h"

namespace engine {

bool MemoryPreferencesStore::HasKey(std::string_view key) {
    return Read(key).Found();
}

std::optional<std::string> MemoryPreferencesStore::GetString(std::string_view key) {
    StoredValue value = Read(key);
    if (!value.Found()) {
        return std::nullopt;
    }
    return std::move(value.text);
}

StoredValue MemoryPreferencesStore::Read(std::string_view key) {
    // Tested before the lookup, so even a stored key reports Failed and an absent one is not
    // mistaken for Missing.
    if (_readsFail) {
        Log::Error("Preferences store (memory): reading '{}' failed: reads are set to fail", key);
        return {StoredValue::Status::Failed, {}};
    }
    auto found = _values.find(key);
    if (found == _values.end()) {
        return {StoredValue::Status::Missing, {}};
    }
    return {StoredValue::Status::Found, found->second};
}

bool MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (RefuseWrite("writing", key)) {
        return false;
    }
    // The map's transparent comparator lets the view be searched directly; a key string is built
    // only for a new entry.
    auto found = _values.find(key);
    if (found == _values.end()) {
        _values.emplace(std::string(key), std::string(value));
    } else {
        found->second.assign(value);
    }
    return true;
}

bool MemoryPreferencesStore::DeleteKey(std::string_view key) {
    if (RefuseWrite("deleting", key)) {
        return false;
    }
    auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    // True for an absent key as well.
    return true;
}

// Returns true when the caller must stop.
bool MemoryPreferencesStore::RefuseWrite(std::string_view what, std::string_view key) const {
    if (_writesFail) {
        Log::Error("Preferences store (memory): {} '{}' failed: writes are set to fail", what, key);
    }
    return _writesFail;
}

}  // namespace engine
