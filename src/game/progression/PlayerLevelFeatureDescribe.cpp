/*
 * Reports the player level under "hubs"/"playerLevel", setting the real values beside the ones the
 * badge shows so that a lag between them can be seen. It only reads, taking the count-up state
 * from PlayerLevelViewLogic when the scene has one.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/progression/PlayerLevelViewLogic.h"

namespace game::progression {

void PlayerLevelFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("playerLevel", [&] {
            visitor.Float("experience", experience);
            visitor.Int("level", level);
            visitor.Float("visualExperience", visualExperience);
            visitor.Int("visualLevel", visualLevel);
            // The view references may be null; an empty text or a fill of 0 then stands in, so
            // these fields are written either way.
            visitor.String("levelText", refs.levelText ? refs.levelText->text : "");
            visitor.Float("fillAmount", refs.fillImage ? refs.fillImage->fillAmount : 0.0f);
            visitor.Float("addExperienceDelay", settings.addExperienceDelay);
            visitor.Float("experienceFillSpeed", settings.experienceFillSpeed);
            if (const auto* view = scene().Find<PlayerLevelViewLogic>()) {
                visitor.Bool("countingUp", view->CountingUp());
            }
        });
    });
}

}  // namespace game::progression
