#pragma once

// The record that store_writer saves again and again and RecordKillTest checks after each kill: a
// real stored record whose contents are a pure function of its sequence number, so a record mixed
// from two writes, or cut short, no longer matches its own number.

#include "game/frame/StoredData.h"
#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace store_record {

inline constexpr const char* kKey = "LocalData";

inline std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A few bytes to tens of KB, and one record in four between 150 and 200 KB, so that writes span
// from one page to dozens of overflow pages.
inline std::size_t PayloadLength(std::uint64_t seq) {
    std::uint64_t h = Mix(seq);
    return h % 4 == 0 ? 150'000 + (h >> 8) % 50'000 : 3 + (h >> 8) % 20'000;
}

// The record's own mark in the player's name, within the name's length limit.
inline std::string Name(std::uint64_t seq) {
    return fmt::format("{:016x}", Mix(seq ^ 0x5EEDull));
}

// The bulk of the record: groups of the unfinished level, each drawn from the record's number,
// as many as fill PayloadLength(seq) bytes of the text (about 40 bytes a group).
inline std::vector<game::ItemPairLocalData> Payload(std::uint64_t seq) {
    std::vector<game::ItemPairLocalData> groups(PayloadLength(seq) / 40 + 1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::uint64_t h = Mix(seq ^ (g << 20));
        groups[g] = {static_cast<int>(h % 60), static_cast<int>(g), 3 * static_cast<int>(1 + (h >> 8) % 3)};
    }
    return groups;
}

// The sequence number rides in completeLevelsCount; the payload in the unfinished level's groups
// and the player's name, and the tray grows with it.
inline game::StoredData Record(std::uint64_t seq) {
    game::StoredData d;
    d.dataVersion = 1.0f;
    d.completeLevelsCount = static_cast<int>(seq);
    d.playerName = Name(seq);
    *d.itemPairsToGenerate = Payload(seq);
    const int places = static_cast<int>(Mix(seq) % 200);
    for (int p = 0; p < places; ++p) {
        d.itemsGroupsIdsAtPlaces->push_back(p % 7);
    }
    return d;
}

inline std::string RecordText(std::uint64_t seq) {
    return game::StoredDataJson::Serialize(Record(seq));
}

}  // namespace store_record
