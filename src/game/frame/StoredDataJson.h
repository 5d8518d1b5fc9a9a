#pragma once

#include "game/frame/StoredData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The JSON form of the stored record. Reading is strict about what is there and lenient about what
// is not: a missing key keeps the default, an unknown key is ignored, but a value of the wrong type,
// out of the field's range, a list longer than kMaxListLength or nesting deeper than 64 rejects the
// whole text, so a damaged record never half-loads.
class StoredDataJson {
public:
    static constexpr size_t kMaxListLength = 100000;

    static std::string Serialize(const StoredData& data);
    static nlohmann::ordered_json ToJson(const StoredData& data);
    // The record, or nullopt with error naming the field and what was wrong.
    static std::optional<StoredData> Parse(std::string_view text, std::string& error);
    // Applies the keys of an object onto an existing record (authored defaults); throws on a bad value.
    static bool Apply(const nlohmann::json& object, StoredData& data, std::string& error);
};

}  // namespace game
