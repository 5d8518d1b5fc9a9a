#pragma once

#include "engine/tween/PathType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/PathCurve.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine::detail {

// Moves a position from where it is through waypoints at constant speed (before easing).
class PathTween final : public Tween {
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(const glm::vec3&)>;

    void Setup(Getter get, Setter set, std::vector<glm::vec3> waypoints, PathType type, float duration);

protected:
    void CaptureStart() override;
    void Apply(int increments, float t) override;
    void Release() override;

private:
    Getter _get;
    Setter _set;
    std::vector<glm::vec3> _waypoints;
    PathType _type = PathType::Linear;
    PathCurve _curve;
};

}  // namespace engine::detail
