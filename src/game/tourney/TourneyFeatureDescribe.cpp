/*
 * Writes both scores as integers inside one nested object, reading the fields directly and
 * changing nothing.
 */
#include "engine/core/FieldVisitor.h"
#include "game/tourney/TourneyFeature.h"

namespace game::tourney {

void TourneyFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("score", [&] {
        visitor.Int("player", _playerScore);
        visitor.Int("opponent", _opponentScore);
    });
}

}  // namespace game::tourney
