#pragma once

#include "game/stars/ClaimStarsViewLogicBase.h"

namespace game::stars {

// The plain claim view: claim the stars as they are, or watch a rewarded ad to triple them. An ad
// closed early or failing to display leaves the view open.
class ClaimStarsViewLogic : public ClaimStarsViewLogicBase {
protected:
    void OnEnable() override;

    void Show() override;
    engine::View& View() const override;
    engine::Button& MultiplyBtn() const override;
    void OnAdRewarded() override;
    void OnAdEnded(bool) override {}
};

}  // namespace game::stars
