#pragma once

#include "engine/store/PreferencesStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

// Preferences kept in memory only, for tests of the parts that use a store.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    bool HasKey(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    StoredValue Read(std::string_view key) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;

    // While set, SetString and DeleteKey fail (logged, nothing changes), as a full disk would make
    // a real store fail: lets tests check how callers handle a refused write.
    void SetWritesFail(bool fail) { _writesFail = fail; }
    // While set, every lookup fails (logged), as a locked or unreadable real store would.
    void SetReadsFail(bool fail) { _readsFail = fail; }

private:
    bool RefuseWrite(std::string_view what, std::string_view key) const;

    std::map<std::string, std::string, std::less<>> _values;
    bool _writesFail = false;
    bool _readsFail = false;
};

}  // namespace engine
