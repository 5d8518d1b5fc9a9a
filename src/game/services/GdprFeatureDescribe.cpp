/*
 * Reports the consent view's state to a field visitor, asking the ad service at that moment since
 * no copy of the consent is kept here.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/services/AdService.h"
#include "game/services/GdprFeature.h"

namespace game::services {

void GdprFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("gdpr", [&] {
            visitor.String("privacyPolicyUrl", privacyPolicyUrl);
            visitor.Bool("viewOpen", IsViewOpen());
            // The service pointer is null until Awake; a description taken before then gives false
            // here.
            visitor.Bool("consentDialogApplies", _service && _service->Configuration().consentDialogApplies);
            visitor.Bool("hasUserConsent", _service && _service->HasUserConsent());
            visitor.Bool("trackingAllowed", _service && _service->TrackingAllowed());
        });
    });
}

}  // namespace game::services
