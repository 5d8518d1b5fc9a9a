/*
 * Hands a field visitor the complete view's open flag and the text its label holds at that moment,
 * checking the label pointer before reading it.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "game/board/LevelCompleteViewFeature.h"

namespace game::levels {

void LevelCompleteViewFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("levelCompleteView", [&] {
            visitor.Bool("isViewActive", isViewActive);
            visitor.String("levelCompleteText",
                           viewRefs.levelCompleteText ? viewRefs.levelCompleteText->text : "");
        });
    });
}

}  // namespace game::levels
