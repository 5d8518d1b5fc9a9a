#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/PathType.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

// Ready-made tweens of a Transform. Each one's target is the Transform, so TweenEngine::Kill(&transform)
// stops them all. The Transform must outlive its tweens: kill them before destroying it.
namespace engine {

class TweenEngine;

// World position to `end`.
Tween& DoMove(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration);
// Local position (relative to the parent) to `end`.
Tween& DoLocalMove(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration);
// Local scale to `end`.
Tween& DoScale(TweenEngine& engine, Transform& transform, const glm::vec3& end, float duration);
// Local scale to `end` on every axis.
Tween& DoScale(TweenEngine& engine, Transform& transform, float end, float duration);
// World rotation to the Euler angles `endEulerDegrees` (Transform's Z, X, Y order), the shortest way.
// Relative: turns by those angles on top of the current rotation.
Tween& DoRotate(TweenEngine& engine, Transform& transform, const glm::vec3& endEulerDegrees, float duration);
// Local rotation to `endEulerDegrees`, the shortest way.
Tween& DoLocalRotate(TweenEngine& engine, Transform& transform, const glm::vec3& endEulerDegrees,
                     float duration);

// World position to `end` in `numJumps` hops (at least 1): across, the position follows the straight
// line (eased); up, each hop is a parabola peaking `jumpPower` above that line. jumpPower 0 is a
// plain move.
Tween& DoJump(TweenEngine& engine, Transform& transform, const glm::vec3& end, float jumpPower, int numJumps,
              float duration);
// World position from where it is through every waypoint (the last is the end) at constant speed.
// Plays linearly unless given another ease. Relative: waypoints are offsets from the start.
Tween& DoPath(TweenEngine& engine, Transform& transform, std::vector<glm::vec3> waypoints, float duration,
              PathType type = PathType::Linear);

// Punches: a push by `punch` that springs back and forth `vibrato` times a second, swinging back past the
// rest value by `elasticity` (0..1) of the push, and returns exactly to the start. Local values; the
// rotation punch is in Euler degrees. They play linearly unless given another ease.
Tween& DoPunchPosition(TweenEngine& engine, Transform& transform, const glm::vec3& punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
Tween& DoPunchScale(TweenEngine& engine, Transform& transform, const glm::vec3& punch, float duration,
                    int vibrato = 10, float elasticity = 1.0f);
Tween& DoPunchRotation(TweenEngine& engine, Transform& transform, const glm::vec3& punchDegrees,
                       float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes: shrinking swings up to `strength` per axis, `vibrato` a second, each turned away from straight
// back by up to `randomness` degrees; returns exactly to the start. The same seed gives the same shake.
// Local values; the rotation shake is in Euler degrees. They play linearly unless given another ease.
Tween& DoShakePosition(TweenEngine& engine, Transform& transform, float duration, const glm::vec3& strength,
                       int vibrato = 10, float randomness = 90.0f, std::uint32_t seed = 0);
Tween& DoShakeRotation(TweenEngine& engine, Transform& transform, float duration,
                       const glm::vec3& strengthDegrees, int vibrato = 10, float randomness = 90.0f,
                       std::uint32_t seed = 0);
Tween& DoShakeScale(TweenEngine& engine, Transform& transform, float duration, const glm::vec3& strength,
                    int vibrato = 10, float randomness = 90.0f, std::uint32_t seed = 0);

// Fades (an alpha, a volume, any float) through a getter and a setter; `target` is what
// TweenEngine::Kill(target) knows it by (may be null).
Tween& DoFade(TweenEngine& engine, std::function<float()> get, std::function<void(const float&)> set,
              float end, float duration, const void* target = nullptr);

}  // namespace engine
