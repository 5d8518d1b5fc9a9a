#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::detail {

// Offsets from a rest value that swing back and forth with shrinking size and end at zero: the shape
// of punches and shakes. Keyframes are evenly spaced in time; in between the offset is blended.
class VibrationCurve {
public:
    // A push in the punch direction that swings back past the rest value (by `elasticity` of the push,
    // 0..1) and settles, `vibrato` swings per second.
    void Punch(const glm::vec3& punch, float duration, int vibrato, float elasticity);
    // Swings in directions that turn away from straight back by up to `randomness` degrees (0..180),
    // each axis at most its strength. The same seed gives the same shake.
    void Shake(const glm::vec3& strength, float duration, int vibrato, float randomness, std::uint32_t seed);

    // The offset at progress t in [0, 1]; exactly zero at 0 and at 1.
    glm::vec3 At(float t) const;

private:
    // Number of keyframe intervals; the swings sit on the keyframes strictly inside.
    static int Intervals(float duration, int vibrato);
    // Share of the full size at swing i of count, falling evenly from 1.
    static float Decay(int i, int count);

    std::vector<glm::vec3> _keys;
};

}  // namespace engine::detail
