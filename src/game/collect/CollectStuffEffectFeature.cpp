/*
 * Turns a granted amount into icons that fly to a counter. CollectStuff fixes the number of icons
 * and the share of each, then Spawn builds an icon, tweens it and schedules Land, which destroys
 * it and raises OnStuffCollected with its part. The effects list is the shared state: an effect
 * enters it before its first icon and leaves it as its last one lands. Awake must find the levels
 * hub before OnEnable subscribes to it. Disabling the component drops the running effects without
 * announcing what had not landed.
 */
#include "game/collect/CollectStuffEffectFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/core/RandomStreams.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "game/board/LevelsFeature.h"
#include "game/input/GameUiComponents.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::collect {

CollectStuffEffectFeature::CollectStuffEffectFeature(CollectStuffEffectSettings settings_,
                                                     CollectStuffEffectRefs refs_)
    : refs(std::move(refs_)), settings(std::move(settings_)) {}

CollectStuffEffectFeature::~CollectStuffEffectFeature() = default;

void CollectStuffEffectFeature::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
}

void CollectStuffEffectFeature::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] {
        for (const StuffRefs& destination : refs.stuffs) {
            destination.coinsAddedText->SetAlpha(0.0f);
        }
    }));
}

void CollectStuffEffectFeature::OnDisable() {
    _subscriptions.clear();
    // Sequences stop before the icons go, because their pending calls are Spawn and Land, and Land
    // holds a reference to an icon that DestroyIcons destroys.
    StopSequences();
    DestroyIcons();
}

int CollectStuffEffectFeature::IconCount(float objectsPerStuff, int count, int maxObjects) {
    // The negated comparison also turns away NaN, which a plain "<= 0" test would let through.
    if (count <= 0 || !(objectsPerStuff > 0.0f)) {
        return 0;
    }
    // Authored fractions are not exact in binary: 0.1 x 30 must give 3 icons, not 4.
    const double exact = static_cast<double>(objectsPerStuff) * count;
    // The slack taken off before rounding up grows with the product, as the float error does. 0.1
    // x 30 becomes about 2.9997 and gives 3, while 0.1 x 31 becomes about 3.0997 and still gives
    // 4.
    const double icons = std::ceil(exact - 1e-4 * std::max(1.0, exact));
    // A positive amount gets at least one icon. The inner max keeps the upper bound from falling
    // below 1, which std::clamp requires.
    return static_cast<int>(std::clamp(icons, 1.0, static_cast<double>(std::max(1, maxObjects))));
}

int CollectStuffEffectFeature::Share(float objectsPerStuff, int count, int icons) {
    if (icons <= 0) {
        return 0;
    }
    // One icon per 1 / objectsPerStuff units, rounded half to even; fewer icons (the cap) carry more,
    // so that every unit of the amount has an icon to ride.
    const double perIcon = std::nearbyint(1.0 / static_cast<double>(objectsPerStuff));
    // Division rounded up, in 64 bits so that a count near the int limit cannot overflow. With
    // 0.1, a count of 250 and 10 icons, perIcon is 10 but atLeast is 25, so the share is 25.
    const int64_t atLeast = (int64_t{count} + icons - 1) / icons;
    return static_cast<int>(std::max<int64_t>(static_cast<int64_t>(std::max(1.0, perIcon)), atLeast));
}

glm::vec2 CollectStuffEffectFeature::RandomPointFromZone(engine::RandomStream& random, glm::vec2 corner0,
                                                         glm::vec2 corner1, glm::vec2 corner3) {
    const glm::vec2 up = corner1 - corner0;
    const glm::vec2 across = corner3 - corner0;
    const float upLength = glm::length(up);
    const float acrossLength = glm::length(across);
    const float a = random.Range(0.0f, upLength);
    const float b = random.Range(0.0f, acrossLength);
    glm::vec2 point = corner0;
    // A collapsed edge has no direction, and dividing by its zero length would put NaN into the
    // point. Both Range calls come before these checks, so the stream is asked twice whatever the
    // zone's shape.
    if (upLength > 0.0f) {
        point += a * (up / upLength);
    }
    if (acrossLength > 0.0f) {
        point += b * (across / acrossLength);
    }
    return point;
}

void CollectStuffEffectFeature::CollectStuff(EnumStuff stuff, int count) {
    if (count < 0) {
        engine::Log::Warning("CollectStuff: {} of {} refused; an amount is never below 0", count,
                             ToString(stuff));
        return;
    }
    const StuffSettings* kind = settings.Find(stuff);
    const StuffRefs* destination = refs.Find(stuff);
    if (!kind || !destination) {
        engine::Log::Error("CollectStuff: {} has no {}; its {} arrive at once", ToString(stuff),
                           kind ? "destination" : "settings", count);
        OnStuffCollected.Raise(stuff, count, true);
        return;
    }
    ShowLabel(*kind, *destination, count);
    const int icons = IconCount(kind->objectsPerStuff, count, settings.maxObjects);
    // An amount of 0 stops here, after its label. An effect without icons would never have a last
    // landing and so would stay in the list for good.
    if (icons == 0) {
        return;
    }
    auto effect = std::make_shared<Effect>();
    effect->id = _nextEffectId++;
    effect->stuff = stuff;
    effect->count = count;
    effect->icons = icons;
    effect->share = Share(kind->objectsPerStuff, count, icons);
    // These point at rows inside the settings and refs vectors, so those vectors must not be
    // changed while an effect is in flight.
    effect->settings = kind;
    effect->refs = destination;
    // Listed before the first spawn, so AmountInFlight covers the whole amount as soon as
    // CollectStuff returns.
    _effects.push_back(effect);
    auto& sequence = StartSequence();
    for (int i = 0; i < icons; ++i) {
        if (i == 0) {
            Spawn(effect, 0);
            continue;
        }
        // The waits add up along one sequence: with a delay of 0.08 s, icon 3 appears 0.24 s after
        // icon 0, which is spawned within this call. The captured shared pointer keeps the effect
        // alive until then.
        sequence.Wait(settings.delayBetweenSpawn).Call([this, effect, i] { Spawn(effect, i); });
    }
}

int CollectStuffEffectFeature::AmountInFlight(EnumStuff stuff) const {
    int64_t amount = 0;
    for (const auto& effect : _effects) {
        if (effect->stuff == stuff) {
            amount += effect->count - effect->delivered;
        }
    }
    // The sum of several effects may exceed an int, so it is kept in 64 bits and capped on return.
    return static_cast<int>(std::min<int64_t>(amount, std::numeric_limits<int>::max()));
}

int CollectStuffEffectFeature::IconsInFlight() const {
    size_t icons = 0;
    for (const auto& effect : _effects) {
        icons += effect->inAir.size();
    }
    return static_cast<int>(icons);
}

void CollectStuffEffectFeature::ShowLabel(const StuffSettings& kind, const StuffRefs& destination,
                                          int count) {
    engine::Label& label = *destination.coinsAddedText;
    engine::Transform& transform = label.gameObject().transform();
    auto& tweens = scene().Tweens();
    // Kinds of one destination share its label, so a new effect may find it still rising or
    // fading. The move and the fades have different targets, hence two kills before the label is
    // put back to rest.
    tweens.Kill(&transform);
    tweens.Kill(&label);
    transform.SetLocalPosition(destination.labelRest);
    label.SetAlpha(0.0f);
    if (!kind.showText) {
        return;
    }
    label.text = fmt::format("+{0}", count);
    engine::DoLocalMove(tweens, transform, destination.labelRest + glm::vec3(0.0f, settings.textMoveY, 0.0f),
                        settings.textMoveTime);
    const auto get = [&label] { return label.Alpha(); };
    const auto set = [&label](const float& alpha) { label.SetAlpha(alpha); };
    engine::DoFade(tweens, get, set, 1.0f, settings.textShowTime, &label);
    const glm::vec3 rest = destination.labelRest;
    // The delay counts from now, not from the end of the fade-in. With 0.2 s to show, 0.8 s of
    // delay and 0.3 s to fade, the label is gone at 1.1 s, and only then returns to rest, ending
    // any rise still running.
    engine::DoFade(tweens, get, set, 0.0f, settings.textFadeTime, &label)
        .SetDelay(settings.textHideDelay)
        .OnComplete([&tweens, &transform, rest] {
            tweens.Kill(&transform);
            transform.SetLocalPosition(rest);
        });
}

void CollectStuffEffectFeature::Spawn(const std::shared_ptr<Effect>& effect, int index) {
    const StuffRefs& destination = *effect->refs;
    engine::Transform& parent = *destination.parent;
    auto& icon = engine::UiLayout(GameUiComponents::Registry(), "progression.json")
                     .Build(scene(), effect->settings->iconTemplate, parent.Owner());
    icon.SetName(fmt::format("{}{}", ToString(effect->stuff), index));
    // Recorded at once so that DestroyIcons can find the icon if the component is disabled in
    // mid-flight.
    effect->inAir.push_back(&icon);
    ++effect->spawned;
    auto& transform = icon.transform();
    transform.SetPosition(WorldPointUnder(parent, RandomPointOf(*destination.spawnZone)));
    // The end point is worked out once, at spawn; a counter that moves during the flight is not
    // followed.
    const glm::vec3 end = WorldPointUnder(parent, CanvasCentre(*destination.destination->Owner()));
    auto& tweens = scene().Tweens();
    engine::DoMove(tweens, transform, end, settings.moveTime).SetEase(settings.moveEase.AsEase());
    transform.SetLocalScale(glm::vec3(effect->settings->startScale));
    engine::DoScale(tweens, transform, 1.0f, settings.moveTime);
    // The landing is timed by its own sequence, not by the end of a tween, so this wait must stay
    // equal to the duration of the two tweens above.
    StartSequence().Wait(settings.moveTime).Call([this, effect, &icon] { Land(effect, icon); });
}

void CollectStuffEffectFeature::Land(const std::shared_ptr<Effect>& effect, engine::GameObject& icon) {
    Bounce(*effect->refs->destination);
    const auto it = std::find(effect->inAir.begin(), effect->inAir.end(), &icon);
    if (it != effect->inAir.end()) {
        effect->inAir.erase(it);
    }
    // The tweens act on the icon's transform, so they are ended before the icon is destroyed.
    scene().Tweens().Kill(&icon.transform());
    scene().Destroy(icon);
    ++effect->landed;
    const bool last = effect->landed == effect->icons;
    const int rest = effect->count - effect->delivered;
    // The last icon takes whatever is left, which makes the parts add up to the count. 25 units on
    // 3 icons with a share of 10 land as 10, 10 and 5. The last part can be 0: at 0.6 icons per
    // unit, 10 units fly on 6 icons with a share of 2, and five of them carry everything.
    const int amount = last ? rest : std::min(effect->share, rest);
    effect->delivered += amount;
    // The effect is settled and off the list before the event goes out, so a handler that asks
    // AmountInFlight or starts another effect sees the new state. The caller's shared pointer
    // keeps this one alive for the raise.
    if (last) {
        std::erase(_effects, effect);
    }
    OnStuffCollected.Raise(effect->stuff, amount, last);
}

void CollectStuffEffectFeature::Bounce(engine::Transform& destination) {
    auto& tweens = scene().Tweens();
    // A landing during the last bounce starts it over rather than stacking scales.
    tweens.Kill(&destination);
    const float half = settings.iconBounceScaleTime * 0.5f;
    engine::DoScale(tweens, destination, settings.iconMaxScale, half);
    // Delayed by half the bounce so that shrinking starts when growing ends.
    engine::DoScale(tweens, destination, 1.0f, half).SetDelay(half);
}

void CollectStuffEffectFeature::DestroyIcons() {
    for (const auto& effect : _effects) {
        for (engine::GameObject* icon : effect->inAir) {
            scene().Tweens().Kill(&icon->transform());
            scene().Destroy(*icon);
        }
    }
    _effects.clear();
}

glm::vec3 CollectStuffEffectFeature::WorldPointUnder(const engine::Transform& parent,
                                                     glm::vec2 canvasPoint) const {
    // An icon from a template sits at the centre of its parent until its transform moves it.
    const auto parentFrame = engine::RectTransform::FrameOf(*parent.Owner());
    // Subtracting the parent's centre and dividing by its scale gives an offset in the parent's
    // own units: for a centre at (100, 50) and a scale of 2, canvas point (140, 90) becomes (20,
    // 20). The world matrix then applies the scale again.
    const glm::vec2 local = (canvasPoint - parentFrame.CanvasCenter()) / parentFrame.scale;
    return glm::vec3(parent.WorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

glm::vec2 CollectStuffEffectFeature::CanvasCentre(const engine::GameObject& object) const {
    return engine::RectTransform::FrameOf(object).CanvasCenter();
}

glm::vec2 CollectStuffEffectFeature::RandomPointOf(const engine::GameObject& zone) {
    const auto frame = engine::RectTransform::FrameOf(zone);
    const engine::Rect& r = frame.layout;
    auto& random = scene().runtime().random.Stream(engine::RandomStreams::kEffects);
    // Corners 0, 1 and 3 in that order, each taken to canvas space, because the edges are measured
    // there.
    return RandomPointFromZone(random, frame.ToCanvas(r.min), frame.ToCanvas({r.min.x, r.max.y}),
                               frame.ToCanvas({r.max.x, r.min.y}));
}

}  // namespace game::collect
