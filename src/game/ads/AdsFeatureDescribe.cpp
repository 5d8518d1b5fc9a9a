#include "engine/core/FieldVisitor.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {

void AdsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("ads", [&] {
            visitor.String("lastAdType", ToString(lastAdType));
            visitor.String("lastAdPlacement", ToString(lastAdPlacement));
        });
    });
}

}  // namespace game::ads
