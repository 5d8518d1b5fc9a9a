/*
 * Reports to a field visitor, nested two objects deep, whether the failed-level view is currently
 * open.
 */
#include "engine/core/FieldVisitor.h"
#include "game/board/LevelFailedViewFeature.h"

namespace game::levels {

void LevelFailedViewFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("levelFailedView", [&] { visitor.Bool("isViewActive", isViewActive); });
    });
}

}  // namespace game::levels
