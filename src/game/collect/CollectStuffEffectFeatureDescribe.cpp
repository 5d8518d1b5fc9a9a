/*
 * Writes the state of the flying rewards to a FieldVisitor without changing it. Effects come out
 * in the order they were started, each as an unnamed object in a list, followed by totals that
 * AmountInFlight and IconsInFlight work out from the same list. For one effect, count less
 * delivered is its part of the amount in flight, and spawned less landed equals inAir.
 */
#include "engine/core/FieldVisitor.h"
#include "game/collect/CollectStuffEffectFeature.h"

namespace game::collect {

void CollectStuffEffectFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("collectStuffEffect", [&] {
            visitor.List("effects", [&] {
                for (const auto& effect : _effects) {
                    visitor.Object("", [&] {
                        visitor.Int("id", effect->id);
                        visitor.String("stuff", ToString(effect->stuff));
                        visitor.Int("count", effect->count);
                        visitor.Int("icons", effect->icons);
                        visitor.Int("share", effect->share);
                        visitor.Int("spawned", effect->spawned);
                        visitor.Int("landed", effect->landed);
                        visitor.Int("delivered", effect->delivered);
                        visitor.Int("inAir", static_cast<int64_t>(effect->inAir.size()));
                    });
                }
            });
            visitor.Object("amountsInFlight", [&] {
                // Starts at 1 to leave out None. Kinds with nothing in flight are still written,
                // as 0.
                for (int kind = 1; kind < kStuffKinds; ++kind) {
                    const auto stuff = static_cast<EnumStuff>(kind);
                    visitor.Int(ToString(stuff), AmountInFlight(stuff));
                }
            });
            visitor.Int("iconsInFlight", IconsInFlight());
        });
    });
}

}  // namespace game::collect
