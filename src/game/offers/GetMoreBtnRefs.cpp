/*
 * Looks up one offer button's parts by their paths under it and returns pointers to the button and
 * its labels.
 */
#include "game/offers/GetMoreBtnRefs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"

namespace game::offers {

GetMoreBtnRefs GetMoreBtnRefs::Bind(const engine::Scene& scene, const std::string& path,
                                    const std::string& file, Pay pay) {
    using engine::UiLayout;
    GetMoreBtnRefs refs;
    refs.btn = &UiLayout::Require<engine::Button>(scene, path, file);
    refs.rewardText = &UiLayout::Require<engine::Label>(scene, path + "/RewardText", file);
    // The icon must exist but is not kept. On an ad button costText stays null, so a caller has to
    // check it before setting a price.
    if (pay == Pay::Ad) {
        UiLayout::RequireObject(scene, path + "/AdIcon", file);
    } else {
        UiLayout::RequireObject(scene, path + "/CoinIcon", file);
        refs.costText = &UiLayout::Require<engine::Label>(scene, path + "/CostText", file);
    }
    return refs;
}

}  // namespace game::offers
