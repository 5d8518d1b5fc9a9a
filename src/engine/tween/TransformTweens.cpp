/*
 * Builds ready-made tweens by pairing one Transform property with an engine tween. Each Do
 * function wraps the Transform's address in a small accessor and passes it on, either through one
 * of the shared templates or straight to a jump or path tween. The accessor serves as both getter
 * and setter, and the same address becomes the tween's target. What comes back is the base Tween,
 * so callers can chain further settings onto it.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/TweenEngine.h"
#include "engine/tween/detail/JumpTween.h"
#include "engine/tween/detail/PathTween.h"
#include "engine/tween/detail/VibrationTween.h"

namespace engine {
namespace {

// Getter and setter of one Transform value in one small object: called with nothing it reads, called
// with a value it writes. It holds just a pointer, which std::function keeps in place, so making a
// transform tween allocates nothing.
struct WorldPosition {
    Transform* t;
    glm::vec3 operator()() const { return t->Position(); }
    void operator()(const glm::vec3& v) const { t->SetPosition(v); }
};
struct LocalPosition {
    Transform* t;
    glm::vec3 operator()() const { return t->LocalPosition(); }
    void operator()(const glm::vec3& v) const { t->SetLocalPosition(v); }
};
// Has no world counterpart here, so the scale tweens, punches and shakes all work relative to the
// parent.
struct LocalScale {
    Transform* t;
    glm::vec3 operator()() const { return t->LocalScale(); }
    void operator()(const glm::vec3& v) const { t->SetLocalScale(v); }
};
// Rotations are read and written as quaternions, so the tweens using this accessor must have
// glm::quat as their value type, not glm::vec3.
struct WorldRotation {
    Transform* t;
    glm::quat operator()() const { return t->Rotation(); }
    void operator()(const glm::quat& q) const { t->SetRotation(q); }
};
struct LocalRotation {
    Transform* t;
    glm::quat operator()() const { return t->LocalRotation(); }
    void operator()(const glm::quat& q) const { t->SetLocalRotation(q); }
};

// T is deduced from `end` and must be the type the accessor reads and writes: glm::vec3 for
// positions and scales, glm::quat for rotations. The accessor is passed twice, first as the getter
// and then as the setter.
template <class T, class Access>
Tween& ValueOf(TweenEngine& engine, Transform& transform, Access access, const T& end, float duration) {
    return engine.To<T>(access, access, end, duration).SetTarget(&transform);
}

// T appears in no parameter, so callers have to name it. It is the type of the animated value,
// while `punch` is a glm::vec3 in either case: an offset for positions and scales, Euler degrees
// for rotations.
template <class T, class Access>
Tween& Punch(TweenEngine& engine, Transform& transform, Access access, const glm::vec3& punch, float duration,
             int vibrato, float elasticity) {
    auto& tween = engine.Add<detail::VibrationTween<T>>();
    tween.Setup(access, access, duration);
    tween.Curve().Punch(punch, duration, vibrato, elasticity);
    // Linear replaces the OutQuad that Tween::Activate sets. The punch curve already shapes the
    // motion over time, and a second ease would stretch and squeeze its swings.
    return tween.SetEase(Ease::Linear).SetTarget(&transform);
}

// Works as Punch does, with T named by the caller, but fills the curve from a strength, a
// randomness and a seed. The duration goes both to the tween and to its curve, so the two must be
// given the same value.
template <class T, class Access>
Tween& Shake(TweenEngine& engine, Transform& transform, Access access, float duration,
             const glm::vec3& strength, int vibrato, float randomness, std::uint32_t seed) {
    auto& tween = engine.Add<detail::VibrationTween<T>>();
    tween.Setup(access, access, duration);
    tween.Curve().Shake(strength, duration, vibrato, randomness, seed);
    return tween.SetEase(Ease::Linear).SetTarget(&transform);
}

}  // namespace

Tween& DoMove(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration) {
    return ValueOf(engine, transform, WorldPosition{&transform}, end, duration);
}

Tween& DoLocalMove(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration) {
    return ValueOf(engine, transform, LocalPosition{&transform}, end, duration);
}

Tween& DoScale(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration) {
    return ValueOf(engine, transform, LocalScale{&transform}, end, duration);
}

// One number fills all three axes: an end of 2 becomes (2, 2, 2), whatever proportions the scale
// has now.
Tween& DoScale(TweenEngine& engine, Transform& transform, float end, float duration) {
    return DoScale(engine, transform, glm::vec3(end), duration);
}

// The angles become a quaternion before the tween is made, so whole turns are lost: 370 degrees
// about one axis is the same end as 10.
Tween& DoRotate(TweenEngine& engine, Transform& transform, const glm::vec3& endEulerDegrees, float duration) {
    return ValueOf(engine, transform, WorldRotation{&transform}, Transform::FromEuler(endEulerDegrees),
                   duration);
}

Tween& DoLocalRotate(TweenEngine& engine, Transform& transform, const glm::vec3& endEulerDegrees,
                     float duration) {
    return ValueOf(engine, transform, LocalRotation{&transform}, Transform::FromEuler(endEulerDegrees),
                   duration);
}

// The ease is left at the tween's default, unlike in DoPath and the punches and shakes, so the
// travel towards `end` is eased unless the caller picks Linear.
Tween& DoJump(TweenEngine& engine, Transform& transform, const glm::vec3& end, float jumpPower, int numJumps,
              float duration) {
    auto access = WorldPosition{&transform};
    auto& tween = engine.Add<detail::JumpTween>();
    tween.Setup(access, access, end, jumpPower, numJumps, duration);
    return tween.SetTarget(&transform);
}

// The waypoints are taken by value and moved into the tween, so a caller that is done with its
// list can move it in and avoid a copy.
Tween& DoPath(TweenEngine& engine, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
              PathType type) {
    auto access = WorldPosition{&transform};
    auto& tween = engine.Add<detail::PathTween>();
    tween.Setup(access, access, std::move(waypoints), type, duration);
    // Constant speed along the path depends on this: with another ease, equal times no longer
    // cover equal distances.
    return tween.SetEase(Ease::Linear).SetTarget(&transform);
}

// Works on the local position, so the object keeps following a moving parent while it is punched.
Tween& DoPunchPosition(TweenEngine& engine, Transform& transform, const glm::vec3& punch, float duration,
                       int vibrato, float elasticity) {
    return Punch<glm::vec3>(engine, transform, LocalPosition{&transform}, punch, duration, vibrato,
                            elasticity);
}

Tween& DoPunchScale(TweenEngine& engine, Transform& transform, const glm::vec3& punch, float duration,
                    int vibrato, float elasticity) {
    return Punch<glm::vec3>(engine, transform, LocalScale{&transform}, punch, duration, vibrato, elasticity);
}

// The value type is glm::quat although the punch is given as three angles in degrees.
Tween& DoPunchRotation(TweenEngine& engine, Transform& transform, const glm::vec3& punchDegrees,
                       float duration, int vibrato, float elasticity) {
    return Punch<glm::quat>(engine, transform, LocalRotation{&transform}, punchDegrees, duration, vibrato,
                            elasticity);
}

// Passes the seed through unchanged, so two objects that should shake differently need different
// seeds.
Tween& DoShakePosition(TweenEngine& engine, Transform& transform, float duration, const glm::vec3& strength,
                       int vibrato, float randomness, std::uint32_t seed) {
    return Shake<glm::vec3>(engine, transform, LocalPosition{&transform}, duration, strength, vibrato,
                            randomness, seed);
}

Tween& DoShakeRotation(TweenEngine& engine, Transform& transform, float duration,
                       const glm::vec3& strengthDegrees, int vibrato, float randomness, std::uint32_t seed) {
    return Shake<glm::quat>(engine, transform, LocalRotation{&transform}, duration, strengthDegrees, vibrato,
                            randomness, seed);
}

Tween& DoShakeScale(TweenEngine& engine, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato, float randomness, std::uint32_t seed) {
    return Shake<glm::vec3>(engine, transform, LocalScale{&transform}, duration, strength, vibrato,
                            randomness, seed);
}

// Anything `get` and `set` refer to must live as long as the tween, because it calls them while it
// plays. Tween::KillMatching compares target addresses, so a null `target` can't be told apart
// from that of another tween without one.
Tween& DoFade(TweenEngine& engine, std::function<float()> get, std::function<void(const float&)> set,
              float end, float duration, const void* target) {
    return engine.To<float>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

}  // namespace engine
