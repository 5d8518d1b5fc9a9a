#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace mutation {

// What a mutation does to the value it changes.
enum class Change {
    Removed,  // from its object
    Null,
    Zero,
    MinusOne,
    Negated,
    MaxInteger,  // 2^63-1
    Huge,        // 1e30
    Tiny,        // 1e-9
    Odd,         // 12345
    Half,        // 0.5, in place of a whole number
    NumberAsText,
    EmptyText,
    UnknownText,
    TextAsNumber,
    Flipped,
    TrueAsNumber,
    EmptyList,
    ListAsObject,
    FirstEntryOnly,
    WithoutFirstEntry,
    Doubled,
    LongList,  // a hundred thousand copies of the first entry (fewer of a large one: about 20 MB)
    EmptyObject,
    ObjectAsList,
};

// One change to one value of one data file.
struct DataMutation {
    std::string file;                   // e.g. "levels.json"
    nlohmann::json::json_pointer path;  // the value changed ("" is the whole file)
    Change change = Change::Null;
    // The names of the nodes around the value that have one, joined by '/' as UI paths are
    // ("Canvas/Board/PauseBtn"), so an error that names that node is about this change.
    std::string nodePath;
    // The value's text, when it was one (an id another file refers to).
    std::string original;
};

// Every mutation this run knows for the document, in document order: each value removed (in an
// object), set to null or to a value of another type, numbers to 0, -1, negated, fractions, huge,
// tiny and odd values, texts emptied or unknown, lists emptied, cut to one entry, doubled, made a
// hundred thousand entries long, objects emptied.
std::vector<DataMutation> MutationsOf(const std::string& file, const nlohmann::json& doc);

// The document with the mutation applied.
nlohmann::json Apply(const nlohmann::json& doc, const DataMutation& m);

// "levels.json startLevels[0].copiesCountList[0].count set to 0"
std::string Describe(const DataMutation& m);

// The path as the game's data errors write fields: "startLevels[0].copiesCountList".
std::string FieldOf(const nlohmann::json::json_pointer& path);

// Picks `count` of the items' indices, deterministically from the seed (a Fisher-Yates draw on
// std::mt19937_64, whose output the standard fixes), returned in ascending order.
std::vector<size_t> Pick(size_t items, size_t count, uint64_t seed);

}  // namespace mutation
