#pragma once

// The record that store_writer saves again and again and RecordKillTest checks after each kill: a
// real stored record whose contents are a pure function of its sequence number, so a record mixed
// from two writes, or cut short, no longer matches its own number.

#include "game/frame/StoredData.h"
#include "game/frame/StoredDataJson.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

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

inline std::string Payload(std::uint64_t seq) {
    std::string block = fmt::format("{:016x}:", Mix(seq ^ 0x5EEDull));
    std::size_t length = PayloadLength(seq);
    std::string payload;
    payload.reserve(length + block.size());
    while (payload.size() < length) {
        payload += block;
    }
    payload.resize(length);
    return payload;
}

// The sequence number rides in completeLevelsCount; the payload in the player's name, and the
// level lists grow with it, so records span from one page to dozens of overflow pages.
inline game::StoredData Record(std::uint64_t seq) {
    game::StoredData d;
    d.dataVersion = 1.0f;
    d.completeLevelsCount = static_cast<int>(seq);
    d.playerName = Payload(seq);
    const int groups = static_cast<int>(Mix(seq) % 200);
    for (int g = 0; g < groups; ++g) {
        d.itemPairsToGenerate->push_back({g % 60, g, 3 * (1 + g % 3)});
        d.itemsGroupsIdsAtPlaces->push_back(g % 7);
    }
    return d;
}

inline std::string RecordText(std::uint64_t seq) {
    return game::StoredDataJson::Serialize(Record(seq));
}

}  // namespace store_record
