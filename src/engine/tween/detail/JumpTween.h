#pragma once

#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <functional>

namespace engine::detail {

// Moves a position to its end along the straight line while hopping over it: numJumps parabolic
// arcs, each peaking jumpPower above the line (world up, +y).
class JumpTween final : public Tween {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    void Setup(Getter get, Setter set, const glm::vec3& end, float jumpPower, int numJumps, float duration);

protected:
    void CaptureStart() override;
    void Apply(int increments, float t) override;
    void Release() override;

private:
    // Height of the hop, as a share of jumpPower, at `jumps` jumps done (0 at every landing).
    float Hop(float jumps) const;

    Getter _get;
    Setter _set;
    glm::vec3 _given{0.0f};
    glm::vec3 _start{0.0f};
    glm::vec3 _end{0.0f};
    float _power = 0.0f;
    int _jumps = 1;
};

}  // namespace engine::detail
