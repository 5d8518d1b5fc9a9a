/*
 * Writes a snapshot of the chests under "hubs"/"chests": an entry for each chest's data, the chest
 * chosen for opening, and the state of the stars' catch-up. It changes nothing. Values come from
 * the feature's own fields, its settings rows and, when the scene has one,
 * ChestsProgressViewsLogic, whose counters live outside the feature.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/ChestsProgressViewsLogic.h"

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
                        // A chest without a settings row reports 0, which no loaded row can hold,
                        // as Read demands at least 1.
                        visitor.Int("maxProgress", row ? row->maxProgress : 0);
                        visitor.Bool("full", IsFull(data.chest));
                    });
                }
            });
            visitor.String("chestToOpen", ToString(chestToOpen));
            visitor.Bool("anyFull", AnyFull());
            visitor.Float("delayBeforeCollectVisualStars", settings.delayBeforeCollectVisualStars);
            // The lobby views' catch-up: whether the next lobby entry flies stars in, and the stars
            // whose flight waits for the lobby's delay.
            if (const auto* views = scene().Find<ChestsProgressViewsLogic>()) {
                // These three fields are left out, not written as 0, when the scene has no views
                // logic.
                visitor.Bool("needToCollectStuff", views->NeedToCollectStuff());
                visitor.Int("starsScheduled", views->StarsScheduled());
                visitor.Int("starsOwed", views->StarsOwed());
            }
        });
    });
}

}  // namespace game::progression
