/*
 * Writes the tutorial flag as a nested value, hubs, then tutorial, then isTutorialActive.
 */
#include "engine/core/FieldVisitor.h"
#include "game/lobby/TutorialFeature.h"

namespace game::lobby {

void TutorialFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("tutorial", [&] { visitor.Bool("isTutorialActive", isTutorialActive); });
    });
}

}  // namespace game::lobby
