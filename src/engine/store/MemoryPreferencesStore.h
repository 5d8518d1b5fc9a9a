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
    bool SetString(std::string_view key, std::string_view value) override;
    bool DeleteKey(std::string_view key) override;

    // While set, SetString and DeleteKey fail (logged, nothing changes), as a full disk would make
    // a real store fail: lets tests check how callers handle a refused write.
    void SetWritesFail(bool fail) { _writesFail = fail; }

private:
    bool RefuseWrite(std::string_view what, std::string_view key) const;

    std::map<std::string, std::string, std::less<>> _values;
    bool _writesFail = false;
};

}  // namespace engine
