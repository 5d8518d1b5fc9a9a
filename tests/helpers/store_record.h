#pragma once

// The record that store_writer saves again and again and StoreKillTest checks after each kill.
// Its payload is a pure function of its sequence number, so a record mixed from two writes, or cut
// short, no longer matches its own number.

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

inline std::string RecordText(std::uint64_t seq) {
    return fmt::format("{{\"seq\":{},\"length\":{},\"payload\":\"{}\"}}", seq, PayloadLength(seq),
                       Payload(seq));
}

}  // namespace store_record
