#include "app/bot/RandomPolicy.h"

namespace app {

std::optional<BoardSnapshot::Candidate> RandomPolicy::ChooseItem(const BoardSnapshot& board) {
    if (board.freePlaces <= 0 || board.candidates.empty()) {
        return std::nullopt;
    }
    return board.candidates[static_cast<size_t>(Next() % board.candidates.size())];
}

uint64_t RandomPolicy::Next() {
    // splitmix64: the same numbers on every platform, unlike the std distributions.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace app
