#pragma once

#include "engine/core/RandomStream.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The random draws of one session, in named streams. Each stream is seeded from the session seed and
// a stable hash of its name, so draws added to one stream never shift another, and opening a new
// stream changes none of the others.
class RandomStreams {
public:
    // The streams the game draws from; a subsystem may open one of its own by any other name.
    static constexpr std::string_view kBoard = "board";
    static constexpr std::string_view kOffers = "offers";
    static constexpr std::string_view kOpponent = "opponent";
    static constexpr std::string_view kEffects = "effects";
    static constexpr std::string_view kAds = "ads";

    static constexpr uint64_t kDefaultSeed = 0x7143D7ULL;

    explicit RandomStreams(uint64_t sessionSeed = kDefaultSeed) : _sessionSeed(sessionSeed) {}

    // Sets the session seed and starts every stream over from it (opened ones included).
    void Seed(uint64_t sessionSeed);
    uint64_t SessionSeed() const { return _sessionSeed; }

    // The stream of this name, opened at its start on first use. The reference stays valid as long
    // as this object lives.
    RandomStream& Stream(std::string_view name);

    // The seed a stream of this name starts from in a session of this seed.
    static uint64_t StreamSeed(uint64_t sessionSeed, std::string_view name);

private:
    uint64_t _sessionSeed;
    // A map keeps its nodes in place, so handed-out references survive later openings.
    std::map<std::string, RandomStream, std::less<>> _streams;
};

}  // namespace engine
