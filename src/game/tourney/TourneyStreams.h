#pragma once

#include <string_view>

namespace engine {
class RandomStream;
class Scene;
}  // namespace engine

namespace game::tourney {

// The tourney's own draws (the difficulty offered, the opponent's name): they never shift the
// opponent's moves, which draw from the opponent stream alone.
constexpr std::string_view kTourneyStream = "tourney";

engine::RandomStream& TourneyStream(engine::Scene& scene);
engine::RandomStream& OpponentStream(engine::Scene& scene);

}  // namespace game::tourney
