/*
 * Writes the tutorial's current state into nested objects of a field visitor and changes nothing
 * itself. What is absent is written as null and not left out, so the set of fields stays the same.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "game/lobby/TutorialFeature.h"

namespace game::lobby {

void TutorialFeature::Describe(engine::FieldVisitor& visitor) const {
    // A missing image gives null and not 0, which would read as an image faded out.
    const auto alpha = [&visitor](const char* name, const engine::Image* image) {
        if (image) {
            visitor.Float(name, image->Alpha());
        } else {
            visitor.Null(name);
        }
    };
    visitor.Object("hubs", [&] {
        visitor.Object("tutorial", [&] {
            visitor.Bool("isTutorialActive", isTutorialActive);
            visitor.Bool("viewShown", tutorialView.view && tutorialView.view->IsShown());
            if (hintedItemId >= 0) {
                visitor.Int("hintedItemId", hintedItemId);
            } else {
                visitor.Null("hintedItemId");
            }
            alpha("handAlpha", tutorialView.handImage);
            alpha("pointerAlpha", tutorialView.pointerImage);
        });
    });
}

}  // namespace game::lobby
