#include "engine/core/FieldVisitor.h"
#include "game/progression/ChestsFeature.h"

namespace game::progression {

void ChestsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("chests", [&] {
            visitor.List("chestsDatas", [&] {
                for (const ChestData& data : chestsDatas) {
                    visitor.Object("", [&] {
                        visitor.String("chest", ToString(data.chest));
                        visitor.Int("progress", data.progress);
                        visitor.Int("visualProgress", data.visualProgress);
                        const ChestSettings* row = settings.Find(data.chest);
                        visitor.Int("maxProgress", row ? row->maxProgress : 0);
                        visitor.Bool("full", IsFull(data.chest));
                    });
                }
            });
            visitor.String("chestToOpen", ToString(chestToOpen));
            visitor.Bool("anyFull", AnyFull());
            visitor.Float("delayBeforeCollectVisualStars", settings.delayBeforeCollectVisualStars);
        });
    });
}

}  // namespace game::progression
