/*
 * Reports the reward view's state under "hubs"/"rewardView" without changing it. The flags come
 * from the feature itself and the visibilities and alphas from the bound UI, so a reader can
 * compare what the logic believes with what the view holds.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/View.h"
#include "game/progression/ChestsSettings.h"
#include "game/progression/RewardViewFeature.h"

namespace game::progression {

void RewardViewFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("rewardView", [&] {
            visitor.Bool("shown", _shown);
            visitor.Bool("opened", _opened);
            // Still tells of the previous opening after a new Show, because only OpenChest resets
            // it; the same goes for openedChest.
            visitor.Bool("claimed", _claimed);
            visitor.Bool("exploded", _exploded);
            visitor.String("openedChest", ToString(_openedChest));
            visitor.Bool("openBtnShown", rewardView.openBtnView->IsShown());
            visitor.Bool("rewardStuffShown", rewardView.rewardStuffView->IsShown());
            visitor.Bool("claimBtnShown", rewardView.claimBtnView->IsShown());
            visitor.Float("closedChestAlpha", rewardView.closedChest->Alpha());
            visitor.Float("openedChestAlpha", rewardView.openedChest->Alpha());
            visitor.Float("chestFadeTime", settings.chestFadeTime);
            visitor.Float("closedShakeScaleTime", settings.closedShakeScaleTime);
        });
    });
}

}  // namespace game::progression
