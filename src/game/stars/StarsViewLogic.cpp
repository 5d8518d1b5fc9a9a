/*
 * Shows the level number and the stars counter, and flies newly earned stars along a path one
 * after another. A rise of the count starts Burst, a timed sequence that calls Spawn; a star that
 * finishes its path ends in Land, which raises the shown count. StarsFeature therefore holds two
 * numbers: starsCount is the real total, while starsVisibleCount trails behind it until the stars
 * land. _starsTransforms lists the stars in flight, so that a reset or a disable can remove them.
 */
#include "game/stars/StarsViewLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/board/LevelsFeature.h"
#include "game/input/GameUiComponents.h"
#include "game/stars/StarsFeature.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace game::stars {

using levels::EnumLevelState;

void StarsViewLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void StarsViewLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] {
        if (_levels->state == EnumLevelState::Running) {
            Reset();
        }
    }));
    _subscriptions.push_back(_stars->OnStarsEnabledSet.Subscribe([this] { ShowOrHide(); }));
    _subscriptions.push_back(_stars->OnStarsSet.Subscribe([this] {
        if (_stars->lastStarsCountDelta > 0) {
            Burst(_stars->lastStarsCountDelta);
        }
    }));
}

void StarsViewLogic::OnDisable() {
    _subscriptions.clear();
    RemoveStarsInFlight();
}

void StarsViewLogic::Reset() {
    // Stars still in flight are about to be removed and will not land, so the shown count takes
    // the full total now.
    _stars->starsVisibleCount = _stars->starsCount;
    // Sequences stop before the stars are removed, so a burst still under way cannot add stars
    // after the list is emptied.
    StopSequences();
    RemoveStarsInFlight();
    ShowOrHide();
}

void StarsViewLogic::RemoveStarsInFlight() {
    for (engine::GameObject* star : _starsTransforms) {
        // The flight's completion handler refers to the star, so its tweens go before the object
        // does.
        scene().Tweens().Kill(&star->transform());
        scene().Destroy(*star);
    }
    _starsTransforms.clear();
}

void StarsViewLogic::ShowOrHide() {
    auto& view = *_stars->starsViewRefs.view;
    if (_stars->starsEnabled) {
        view.Show();
        Refresh();
    } else {
        view.Hide();
    }
}

void StarsViewLogic::Refresh() {
    const auto& refs = _stars->starsViewRefs;
    const bool running = _levels->state == EnumLevelState::Running;
    // With 4 levels complete this reads Level 5 while one is running and Level 4 otherwise. At the
    // largest value the sum stays there instead of overflowing.
    refs.levelText->text =
        fmt::format("Level {0}", engine::SaturatingAdd(_levels->completeLevelsCount, running ? 1 : 0));
    refs.starsText->text = std::to_string(_stars->starsVisibleCount);
}

std::vector<glm::vec3> StarsViewLogic::PathInWorld() const {
    // The path's points are UI elements: their pivots on the canvas, taken into the world space of
    // the stars' transforms.
    const auto& refs = _stars->starsViewRefs;
    // A star from the template sits at the centre of its parent until its transform moves it.
    const auto parentFrame = engine::RectTransform::FrameOf(*refs.starsParent->Owner());
    const glm::vec2 parentCentre = parentFrame.CanvasCenter();
    const glm::mat4 parentWorld = refs.starsParent->WorldMatrix();
    std::vector<glm::vec3> path;
    for (const engine::Transform* point : refs.starsPath) {
        const auto frame = engine::RectTransform::FrameOf(*point->Owner());
        // Subtracting the parent's centre and dividing by its scale turns a canvas point into the
        // parent's own units: a pivot 200 canvas units right of the centre at scale 2 lies at 100.
        const glm::vec2 local = (frame.ToCanvas(frame.pivotPoint) - parentCentre) / parentFrame.scale;
        path.push_back(glm::vec3(parentWorld * glm::vec4(local, 0.0f, 1.0f)));
    }
    return path;
}

void StarsViewLogic::Burst(int count) {
    const auto& effect = _stars->settings.addStarsEffect;
    // The path is worked out once for the burst. It and the two counters are shared pointers
    // because the sequence's callbacks still need them after this function has returned.
    auto path = std::make_shared<std::vector<glm::vec3>>(PathInWorld());
    auto next = std::make_shared<int>(0);
    auto elapsed = std::make_shared<float>(0.0f);
    StartSequence()
        .Wait(effect.effectDelay)
        .RepeatWhile([next, count] { return *next < count; },
                     [this, next, elapsed, count, path](float delta) {
                         // Every star that is due by now sets off, in order.
                         const float between = _stars->settings.addStarsEffect.delayBetweenStars;
                         // Star n is due at n times the delay. With a delay of 0.08 and frames of
                         // 0.1 seconds, the calls at 0, 0.1 and 0.2 release one star each; with
                         // frames of 0.2, the first call releases star 0 and the second releases
                         // stars 1 and 2 together.
                         while (*next < count && *elapsed >= between * static_cast<float>(*next)) {
                             Spawn((*next)++, *path);
                         }
                         *elapsed += delta;
                     });
}

void StarsViewLogic::Spawn(int index, const std::vector<glm::vec3>& path) {
    const auto& effect = _stars->settings.addStarsEffect;
    auto& parent = *_stars->starsViewRefs.starsParent->Owner();
    auto& star = engine::UiLayout(GameUiComponents::Registry(), "stars.json")
                     .Build(scene(), effect.starTemplate, &parent);
    _starsTransforms.push_back(&star);
    auto& transform = star.transform();
    auto& tweens = scene().Tweens();
    if (!path.empty()) {
        transform.SetPosition(path.front());
        // The star already stands on the first point, so the waypoints begin with the second.
        std::vector<glm::vec3> waypoints(path.begin() + 1, path.end());
        engine::DoPath(tweens, transform, std::move(waypoints), effect.moveTime, engine::PathType::CatmullRom)
            .SetEase(effect.moveEase.AsEase())
            .OnComplete([this, &star] { Land(star); });
    }
    transform.SetLocalScale(glm::vec3(effect.startScale));
    engine::DoScale(tweens, transform, 1.0f, effect.moveTime);
    _stars->OnStarSpawn.Raise(index);
}

void StarsViewLogic::Land(engine::GameObject& star) {
    // A burst of 3 from a shown 10 counts 11, 12, 13 as the stars land.
    _stars->starsVisibleCount = StarsFeature::SaturatedSum(_stars->starsVisibleCount, 1);
    Refresh();
    Bounce();
    // The entry is erased before the object is destroyed, or RemoveStarsInFlight would later touch
    // a star that no longer exists.
    const auto it = std::find(_starsTransforms.begin(), _starsTransforms.end(), &star);
    if (it != _starsTransforms.end()) {
        _starsTransforms.erase(it);
    }
    // The scale tween lasts as long as the flight and may still be alive when the flight
    // completes.
    scene().Tweens().Kill(&star.transform());
    scene().Destroy(star);
}

void StarsViewLogic::Bounce() {
    const auto& effect = _stars->settings.addStarsEffect;
    auto& icon = *_stars->starsViewRefs.icon;
    auto& tweens = scene().Tweens();
    // A landing during the last bounce starts it over rather than stacking scales.
    tweens.Kill(&icon);
    const float half = effect.iconBounceScaleTime * 0.5f;
    engine::DoScale(tweens, icon, effect.iconMaxScale, half);
    // The delay makes the shrink follow the growth: with 0.2 seconds and a scale of 1.3, the icon
    // reaches 1.3 after 0.1 and is back at 1 after 0.2.
    engine::DoScale(tweens, icon, 1.0f, half).SetDelay(half);
}

}  // namespace game::stars
