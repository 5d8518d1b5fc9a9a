/*
 * Reports the connection flag and the popup's state to a FieldVisitor, asking IsPopupOpen so that
 * a missing view reads as closed.
 */
#include "engine/core/FieldVisitor.h"
#include "game/connectivity/InternetConnectionFeature.h"

namespace game::connectivity {

void InternetConnectionFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("connectivity", [&] {
            visitor.Bool("isConnected", isConnected);
            visitor.Bool("popupOpen", IsPopupOpen());
        });
    });
}

}  // namespace game::connectivity
