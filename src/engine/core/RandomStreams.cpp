#include "engine/core/RandomStreams.h"

namespace engine {
namespace {

// FNV-1a over the name's bytes: fixed by definition, unlike std::hash, so a name means the same
// stream on every platform and in every build.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

// splitmix64's finaliser: neighbouring session seeds land far apart before the name is mixed in.
uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

uint64_t RandomStreams::StreamSeed(uint64_t sessionSeed, std::string_view name) {
    return Mix(sessionSeed) ^ NameHash(name);
}

void RandomStreams::Seed(uint64_t sessionSeed) {
    _sessionSeed = sessionSeed;
    for (auto& [name, stream] : _streams) {
        stream.Seed(StreamSeed(sessionSeed, name));
    }
}

RandomStream& RandomStreams::Stream(std::string_view name) {
    auto it = _streams.find(name);
    if (it == _streams.end()) {
        it = _streams.emplace(std::string(name), RandomStream(StreamSeed(_sessionSeed, name))).first;
    }
    return it->second;
}

}  // namespace engine
