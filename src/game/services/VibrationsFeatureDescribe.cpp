/*
 * Reports the hub's vibration flag to a field visitor, nested under the hubs object beside other
 * hubs' entries.
 */
#include "engine/core/FieldVisitor.h"
#include "game/services/VibrationsFeature.h"

namespace game::services {

void VibrationsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("vibrations", [&] { visitor.Bool("isVibrationsDisabled", isVibrationsDisabled); });
    });
}

}  // namespace game::services
