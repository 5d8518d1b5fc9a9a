/*
 * Keeps the hint button in step with the hub, the level and the tray. Events lead to one of two
 * redraws: Draw decides whether the button is shown at all and restarts the shake delay, then
 * calls Refresh, which updates only the count, the badge or plus, and whether the button can be
 * pressed. Update counts the delay down on the hub and starts the shakes.
 */
#include "game/hints/HintsAtLevelViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/hints/HintTray.h"
#include "game/hints/HintsFeature.h"

#include <fmt/format.h>

namespace game::hints {
namespace {

constexpr float kShakeRandomness = 90.0f;

}  // namespace

void HintsAtLevelViewLogic::Awake() {
    _hints = scene().Find<HintsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void HintsAtLevelViewLogic::OnEnable() {
    const auto draw = [this] { Draw(); };
    const auto refresh = [this] { Refresh(); };
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe(draw));
    _subscriptions.push_back(_hints->OnVisibleHintsCountSet.Subscribe(draw));
    _subscriptions.push_back(_hints->OnHintsCountSet.Subscribe(refresh));
    // A match puts the next shake off by the longer-running repeat interval's setting,
    // hintShakeDisabledDuration, not by the first delay that Draw sets.
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe(
        [this] { _hints->hintShakeDelay = _hints->settings.hintShakeDisabledDuration; }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe(refresh));
    _subscriptions.push_back(_items->OnItemsSortedAtPlaces.Subscribe(refresh));
    _subscriptions.push_back(_levels->OnAdditionalPlaceOpened.Subscribe(refresh));
    Draw();
}

void HintsAtLevelViewLogic::OnDisable() {
    _subscriptions.clear();
    StopShake();
}

bool HintsAtLevelViewLogic::HintsCanBeUsed() const {
    return HintTray(*_levels).CanHelp();
}

void HintsAtLevelViewLogic::Draw() {
    auto& refs = _hints->hintsAtLevelViewRefs;
    // The level being played is one past the completed ones: with firstLevelWithHints at 3, two
    // completed levels give 2 + 1 = 3 and the button shows. The saturating add keeps a count at
    // the int maximum from wrapping to a negative.
    const bool levelWithHints =
        engine::SaturatingAdd(_levels->completeLevelsCount, 1) >= _hints->settings.firstLevelWithHints;
    if (!levelWithHints || _levels->state != levels::EnumLevelState::Running) {
        StopShake();
        if (refs.view) {
            refs.view->Hide();
        }
        return;
    }
    if (refs.view) {
        refs.view->Show();
    }
    _hints->hintShakeDelay = _hints->settings.hintShakeDelay;
    Refresh();
}

void HintsAtLevelViewLogic::Refresh() {
    auto& refs = _hints->hintsAtLevelViewRefs;
    if (refs.countText) {
        refs.countText->text = fmt::format("{}", _hints->visibleHintsCount);
    }
    // The owned count picks badge or plus while the text takes the shown count, so the two may
    // differ while granted hints are still flying in.
    const bool noneOwned = _hints->hintsCount <= 0;
    if (refs.plusObj) {
        refs.plusObj->SetActive(noneOwned);
    }
    if (refs.nonZeroHintsObj) {
        refs.nonZeroHintsObj->SetActive(!noneOwned);
    }
    if (refs.btn) {
        refs.btn->interactable = HintsCanBeUsed();
    }
}

// The delay stands still, and is not reset, while the button is hidden or no hint can help. The
// tray check comes last because it builds a new HintTray each time.
void HintsAtLevelViewLogic::Update() {
    const auto* view = _hints->hintsAtLevelViewRefs.view;
    if (_levels->state != levels::EnumLevelState::Running || (view && !view->IsShown()) ||
        !HintsCanBeUsed()) {
        return;
    }
    _hints->hintShakeDelay -= scene().time().DeltaTime();
    if (_hints->hintShakeDelay <= 0.0f) {
        Shake();
        _hints->hintShakeDelay = _hints->settings.hintShakeDisabledDuration;
    }
}

void HintsAtLevelViewLogic::Shake() {
    engine::Transform* hint = _hints->hintsAtLevelViewRefs.hint;
    if (!hint) {
        return;
    }
    // Must come before the pose is read: in the middle of a shake the button is off its place, and
    // that offset would be saved as the rest.
    StopShake();
    _restPosition = hint->LocalPosition();
    _restRotation = hint->LocalRotation();
    _atRestKnown = true;
    const auto& s = _hints->settings;
    auto& random = scene().runtime().random.Stream(engine::RandomStreams::kEffects);
    auto& tweens = scene().Tweens();
    // Position shakes in x and y and rotation about z only, each with its own seed drawn from the
    // stream.
    engine::DoShakePosition(tweens, *hint, s.hintShakeDuration,
                            glm::vec3(s.hintShakePower, s.hintShakePower, 0.0f), s.hintShakeVibrato,
                            kShakeRandomness, random.NextUInt())
        .SetEase(s.hintShakeEase);
    engine::DoShakeRotation(tweens, *hint, s.hintShakeDuration, glm::vec3(0.0f, 0.0f, s.hintRotationPower),
                            s.hintShakeVibrato, kShakeRandomness, random.NextUInt())
        .SetEase(s.hintShakeEase);
}

void HintsAtLevelViewLogic::StopShake() {
    engine::Transform* hint = _hints ? _hints->hintsAtLevelViewRefs.hint : nullptr;
    if (!hint) {
        return;
    }
    // The tweens end before the pose is written, or a live one could move the button again. Until
    // a first shake the rest fields hold only their initial values, so _atRestKnown keeps them
    // from being applied.
    scene().Tweens().Kill(hint, true);
    // The pose before the last shake is the rest: completing a shake lands there, and so must a stop.
    if (_atRestKnown) {
        hint->SetLocalPosition(_restPosition);
        hint->SetLocalRotation(_restRotation);
    }
}

}  // namespace game::hints
