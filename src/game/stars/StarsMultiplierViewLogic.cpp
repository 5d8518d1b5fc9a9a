/*
 * Draws the multiplier gauge from the values in StarsFeature. Two writers share the bar's width:
 * Refresh, which follows the progress, and the tween that Refill starts. The
 * multiplierProgressDecreaseStopped flag divides them, as Refresh returns early while it is set.
 * Both kill the tweens on fillImage before they take the bar over.
 */
#include "game/stars/StarsMultiplierViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/stars/StarsFeature.h"

#include <fmt/format.h>

namespace game::stars {

using Axis = engine::RectTransform::Axis;

void StarsMultiplierViewLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
}

void StarsMultiplierViewLogic::OnEnable() {
    _subscriptions.push_back(_stars->OnStarsMultiplierEnabledSet.Subscribe([this] { ShowOrHide(); }));
    _subscriptions.push_back(_stars->OnStarsMultiplierSet.Subscribe([this] {
        // A drop to 1 needs no refill; Refresh draws it on its next pass.
        if (_stars->starsMultiplier >= 2) {
            Refill();
        }
    }));
}

void StarsMultiplierViewLogic::OnDisable() {
    _subscriptions.clear();
}

void StarsMultiplierViewLogic::Update() {
    Refresh();
}

void StarsMultiplierViewLogic::ShowOrHide() {
    auto& view = *_stars->starsMultiplierViewRefs.view;
    if (_stars->starsMultiplierEnabled) {
        view.Show();
        Refresh();
    } else {
        view.Hide();
    }
}

void StarsMultiplierViewLogic::Refresh() {
    if (_stars->multiplierProgressDecreaseStopped) {
        return;
    }
    const auto& refs = _stars->starsMultiplierViewRefs;
    scene().Tweens().Kill(refs.fillImage);
    refs.multiplierText->text = fmt::format("{}X", _stars->starsMultiplier);
    // With a maxWidth of 200, a progress of 25 gives a bar 50 wide. A bar at exactly minWidth is
    // already hidden.
    const float width = refs.maxWidth * _stars->starsMultiplierProgress / 100.0f;
    SetBarWidth(width);
    refs.fillImage->gameObject().SetActive(width > refs.minWidth);
}

void StarsMultiplierViewLogic::Refill() {
    const auto& refs = _stars->starsMultiplierViewRefs;
    auto& tweens = scene().Tweens();
    tweens.Kill(refs.fillImage);
    // The tween starts from the bar's present width, so a match during a refill carries on from
    // there.
    tweens
        .To<float>([this] { return BarWidth(); }, [this](const float& w) { SetBarWidth(w); }, refs.maxWidth,
                   _stars->settings.starsMultiplier.decreaseStoppedTime)
        .SetTarget(refs.fillImage);
    // Refresh may have hidden the bar when the progress was low, and a hidden bar would not show
    // the refill.
    refs.fillImage->gameObject().SetActive(true);
}

void StarsMultiplierViewLogic::SetBarWidth(float width) {
    _stars->starsMultiplierViewRefs.fillImage->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
}

float StarsMultiplierViewLogic::BarWidth() const {
    return _stars->starsMultiplierViewRefs.fillImage->SizeAlong(Axis::Horizontal);
}

}  // namespace game::stars
