/*
 * Looks up two named random streams in the scene's runtime and returns references, so a caller's
 * draws advance the stream itself.
 */
#include "game/tourney/TourneyStreams.h"

#include "engine/core/RandomStreams.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace game::tourney {

engine::RandomStream& TourneyStream(engine::Scene& scene) {
    return scene.runtime().random.Stream(kTourneyStream);
}

engine::RandomStream& OpponentStream(engine::Scene& scene) {
    return scene.runtime().random.Stream(engine::RandomStreams::kOpponent);
}

}  // namespace game::tourney
