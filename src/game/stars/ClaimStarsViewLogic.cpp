/*
 * Turns the clicks and the ad reward of the plain claim view into a claim, on top of the opening,
 * closing and button refresh that the base class runs.
 */
#include "game/stars/ClaimStarsViewLogic.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

#include <cstdint>
#include <limits>
#include <string>

namespace game::stars {

void ClaimStarsViewLogic::OnEnable() {
    ClaimStarsViewLogicBase::OnEnable();
    const auto& refs = _stars->claimStarsViewRefs;
    _subscriptions.push_back(refs.claimBtn->OnClick.Subscribe([this] {
        // A claim click is ignored while the ad is awaited: closing clears the open flag, and the
        // base class drops a reward that reaches a closed view.
        if (IsOpen() && !_ad->Waiting()) {
            ClaimAndClose();
        }
    }));
    _subscriptions.push_back(refs.multiplyBtn->OnClick.Subscribe([this] {
        if (IsOpen()) {
            RequestAd();
        }
    }));
}

engine::View& ClaimStarsViewLogic::View() const {
    return *_stars->claimStarsViewRefs.view;
}

engine::Button& ClaimStarsViewLogic::MultiplyBtn() const {
    return *_stars->claimStarsViewRefs.multiplyBtn;
}

void ClaimStarsViewLogic::Show() {
    if (_levels->state == levels::EnumLevelState::LevelComplete) {
        _stars->claimStarsViewRefs.starsCountText->text = std::to_string(_stars->starsCount);
    }
}

void ClaimStarsViewLogic::OnAdRewarded() {
    // Tripled: twice the count more, held within the int range.
    const int64_t more = int64_t{2} * _stars->starsCount;
    // With 7 stars, 14 more make 21. The addition must come before ClaimAndClose, which claims
    // starsCount as it then stands.
    _stars->AddStars(static_cast<int>(std::min<int64_t>(more, std::numeric_limits<int>::max())));
    ClaimAndClose();
}

}  // namespace game::stars
