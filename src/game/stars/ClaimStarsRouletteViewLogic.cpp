/*
 * Runs the star claim roulette from showing to close. Show resets the flags and starts the
 * decline's fade and the arrow's swing; Update moves the arrow and derives the button's label from
 * its angle. The arrow's transform is the only store of the multiplier, so after a press on
 * multiply it must stay put until the reward is paid and counted. The decline, an ad that fails to
 * display and a rewarded ad all end in Claim, which counts up and closes after a delay.
 */
#include "game/stars/ClaimStarsRouletteViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game::stars {
namespace {

constexpr float kDeclineFadeSeconds = 0.3f;
constexpr float kUnmultipliedCloseDelay = 0.1f;
constexpr float kWaitingDeclineAlpha = 0.35f;

// The remainder keeps its sign and stays under a full turn, so one correction is enough: 350 gives
// -10, -190 gives 170 and -180 becomes 180.
float WithinHalfTurn(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) {
        a -= 360.0f;
    } else if (a <= -180.0f) {
        a += 360.0f;
    }
    return a;
}

}  // namespace

// The angles must rise, as the first bound that fits wins. With {10, 30, 60, 90, 120} an arrow at
// -45 has size 45, stops at 60 with index 2 and gives 5 - 2 = 3.
int ClaimStarsRouletteViewLogic::MultiplierAt(float angleDegrees, const std::vector<float>& angles) {
    const float size = std::abs(WithinHalfTurn(angleDegrees));
    for (size_t i = 0; i < angles.size(); ++i) {
        if (angles[i] >= size) {
            return static_cast<int>(angles.size() - i);
        }
    }
    // An easing that overshoots the swing's ends points past every zone.
    return 1;
}

void ClaimStarsRouletteViewLogic::OnEnable() {
    ClaimStarsViewLogicBase::OnEnable();
    const auto& refs = _stars->claimStarsRouletteViewRefs;
    _subscriptions.push_back(refs.claimBtn->OnClick.Subscribe([this] {
        // A decline accepted while the reward is awaited would set _starsClaimed, and the reward's
        // own Claim would then return without counting up.
        if (IsOpen() && !_ad->Waiting()) {
            Claim();
        }
    }));
    _subscriptions.push_back(refs.multiplyBtn->OnClick.Subscribe([this] { OnMultiplyClicked(); }));
}

engine::View& ClaimStarsRouletteViewLogic::View() const {
    return *_stars->claimStarsRouletteViewRefs.view;
}

engine::Button& ClaimStarsRouletteViewLogic::MultiplyBtn() const {
    return *_stars->claimStarsRouletteViewRefs.multiplyBtn;
}

void ClaimStarsRouletteViewLogic::Update() {
    if (!IsOpen()) {
        return;
    }
    if (_swinging) {
        SetArrowAngle(SwingAngle(scene().time().GameTime() - _swingStart));
    }
    const auto& refs = _stars->claimStarsRouletteViewRefs;
    refs.multiplyBtnText->text = fmt::format("Claim x{0}", CurrentMultiplier());
    // While the reward of a watched ad is on its way the decline would be ignored: it shows disabled,
    // its label dimmed (the button's own disabled look is the one it fades in with).
    const bool waiting = _ad->Waiting();
    refs.claimBtn->interactable = _declineFadedIn && !waiting && !_starsClaimed;
    if (_declineFadedIn) {
        refs.noThanksText->SetAlpha(waiting ? kWaitingDeclineAlpha : 1.0f);
    }
}

void ClaimStarsRouletteViewLogic::Show() {
    const auto& refs = _stars->claimStarsRouletteViewRefs;
    _starsClaimed = false;
    _starsMultiplied = false;
    refs.noThanksText->gameObject().SetActive(true);
    refs.claimBtn->gameObject().SetActive(true);
    refs.multiplyBtn->gameObject().SetActive(true);
    FadeInDecline();
    StartSwing();
    if (_levels->state == levels::EnumLevelState::LevelComplete) {
        refs.starsCountText->text = std::to_string(_stars->starsCount);
    }
    refs.multiplyBtnText->text = fmt::format("Claim x{0}", CurrentMultiplier());
}

void ClaimStarsRouletteViewLogic::FadeInDecline() {
    const auto& refs = _stars->claimStarsRouletteViewRefs;
    auto* label = refs.noThanksText;
    _declineFadedIn = false;
    refs.claimBtn->interactable = false;
    auto& tweens = scene().Tweens();
    // Show runs again after an ad closed early, so a fade still running is ended first; two would
    // both write this label's alpha.
    tweens.Kill(label);
    label->SetAlpha(0.0f);
    engine::DoFade(
        tweens, [label] { return label->Alpha(); }, [label](const float& a) { label->SetAlpha(a); }, 1.0f,
        kDeclineFadeSeconds, label)
        .SetDelay(_stars->settings.claimStarsRoulette.noThanksTextAppearDelay)
        .SetUpdate(true)
        .OnComplete([this] { _declineFadedIn = true; });
}

void ClaimStarsRouletteViewLogic::StartSwing() {
    _swinging = true;
    _swingStart = scene().time().GameTime();
    // The last bound is the amplitude, so the list must not be empty. The arrow is placed now
    // because Show reads the multiplier right after this call.
    SetArrowAngle(_stars->settings.claimStarsRoulette.multipliersAngles.back());
}

// Each half swing lasts arrowMoveTime, which must be above zero; even halves start at the positive
// end, odd ones at the negative. With amplitude 90, a time of 2 and a linear ease, 3.5 seconds are
// 1.75 halves: from is -90, progress 0.75 and the angle -90 + 135 = 45.
float ClaimStarsRouletteViewLogic::SwingAngle(double seconds) const {
    const auto& s = _stars->settings.claimStarsRoulette;
    const float amplitude = s.multipliersAngles.back();
    const double halves = std::max(seconds, 0.0) / static_cast<double>(s.arrowMoveTime);
    const double done = std::floor(halves);
    const float from = std::fmod(done, 2.0) == 0.0 ? amplitude : -amplitude;
    const float progress = s.arrowEase.Evaluate(static_cast<float>(halves - done));
    return from - 2.0f * from * progress;
}

void ClaimStarsRouletteViewLogic::SetArrowAngle(float degrees) {
    _stars->claimStarsRouletteViewRefs.arrowTransformToRotate->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

float ClaimStarsRouletteViewLogic::ArrowAngle() const {
    return WithinHalfTurn(_stars->claimStarsRouletteViewRefs.arrowTransformToRotate->LocalEulerAngles().z);
}

int ClaimStarsRouletteViewLogic::CurrentMultiplier() const {
    return MultiplierAt(ArrowAngle(), _stars->settings.claimStarsRoulette.multipliersAngles);
}

void ClaimStarsRouletteViewLogic::OnMultiplyClicked() {
    if (!IsOpen() || _starsClaimed) {
        return;
    }
    // The arrow stays where it stopped: that fixes the multiplier the ad pays.
    _swinging = false;
    // If the request is refused, the arrow swings anew from the positive end, not from where it
    // stopped.
    if (!RequestAd()) {
        StartSwing();
    }
}

void ClaimStarsRouletteViewLogic::OnAdEnded(bool displayed) {
    if (displayed) {
        Show();
    } else {
        Claim();
    }
}

void ClaimStarsRouletteViewLogic::OnAdRewarded() {
    const auto& refs = _stars->claimStarsRouletteViewRefs;
    refs.claimBtn->gameObject().SetActive(false);
    refs.multiplyBtn->gameObject().SetActive(false);
    // The stars already count once, so only the rest is added: 20 stars at x3 add 40. The product
    // is taken in 64 bits and capped before the cast to int.
    const int64_t more = int64_t{_stars->starsCount} * (CurrentMultiplier() - 1);
    _stars->AddStars(static_cast<int>(std::min<int64_t>(more, std::numeric_limits<int>::max())));
    // Must be set before Claim, which picks the count's start and the wait by it.
    _starsMultiplied = true;
    Claim();
}

void ClaimStarsRouletteViewLogic::Claim() {
    if (_starsClaimed) {
        return;
    }
    // Set before RefreshMultiplyBtn, since MayMultiply reads it.
    _starsClaimed = true;
    _swinging = false;
    RefreshMultiplyBtn();
    const auto& s = _stars->settings.claimStarsRoulette;
    const int count = _stars->starsCount;
    // The total is already multiplied here, so the start is found by dividing back: 60 stars at x3
    // count from 20 to 60.
    CountUp(_starsMultiplied ? count / CurrentMultiplier() : count, count);
    const float wait =
        _starsMultiplied ? s.multiplyStarsTime + s.multiplyStarsWaitTime : kUnmultipliedCloseDelay;
    DelayedCall(wait, [this] {
        // An unmultiplied claim closes after 0.1 seconds, when the count-up may still be running;
        // it is ended before the view closes.
        scene().Tweens().Kill(this);
        ClaimAndClose();
    });
}

// The tween drives _shownCount and not the text, which holds whole numbers only and would lose the
// fraction between steps.
void ClaimStarsRouletteViewLogic::CountUp(int from, int to) {
    auto* text = _stars->claimStarsRouletteViewRefs.starsCountText;
    _shownCount = static_cast<float>(from);
    text->text = std::to_string(from);
    scene()
        .Tweens()
        .To<float>([this] { return _shownCount; },
                   [this, text](const float& v) {
                       _shownCount = v;
                       text->text = std::to_string(static_cast<int64_t>(std::lround(v)));
                   },
                   static_cast<float>(to), _stars->settings.claimStarsRoulette.multiplyStarsTime)
        .SetEase(_stars->settings.claimStarsRoulette.multiplyStarsCurve.AsEase())
        .SetTarget(this)
        // A float counts large numbers roughly; the last value shown is the exact one.
        .OnComplete([text, to] { text->text = std::to_string(to); });
}

}  // namespace game::stars
