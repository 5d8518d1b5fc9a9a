#pragma once

#include "game/frame/StoredData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The JSON form of the stored record. A missing key keeps the field's default and an unknown key is
// ignored. A stored record loads field by field: a value of the wrong type or out of its field's
// range (an integer written as 3.0 is an integer) gives that one field its default, an entry of a
// list that is not of the list's kind is left out, and fields that belong together (a part's
// `kReadTogether`) take their defaults together, and a text longer than its field's limit
// (StoredTextLimits) is cut to it. Bytes that are not UTF-8 are read as U+FFFD. A value nested deeper
// than 64 and a list longer than kMaxListLength are bad values of their field too, and a key given
// twice keeps its last value (a fault, so the text is kept aside). Only damage to the text as a whole
// rejects it: not JSON, not an object.
class StoredDataJson {
public:
    static constexpr size_t kMaxListLength = 100000;

    static std::string Serialize(const StoredData& data);
    static nlohmann::ordered_json ToJson(const StoredData& data);
    // The record, or nullopt with `error` saying what damaged the text. `faults`, when given, gets
    // one line per value that took its default, naming the field's path and what was wrong.
    static std::optional<StoredData> Parse(std::string_view text, std::string& error,
                                           std::vector<std::string>* faults = nullptr);
    // Applies the keys of an object onto an existing record (authored defaults), strictly: the first
    // bad value leaves the record untouched and returns false with `error` naming the field.
    static bool Apply(const nlohmann::json& object, StoredData& data, std::string& error);
};

}  // namespace game
