#pragma once

#include "engine/tween/PathType.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::detail {

// A path from a start point through waypoints, walked by distance so that a tween along it moves at
// constant speed. Rebuilding keeps the buffers, so a recycled path tween does not allocate again.
class PathCurve {
public:
    void Build(const glm::vec3& start, const std::vector<glm::vec3>& waypoints, const glm::vec3& offset,
               PathType type);

    // The point `fraction` of the whole length along the path: exactly the start at 0 and exactly the
    // last waypoint at 1 (fractions outside [0, 1] are held at the ends).
    glm::vec3 At(float fraction) const;
    glm::vec3 Start() const;
    glm::vec3 End() const;
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }

private:
    // The curve at parameter s: s == i is exactly point i.
    glm::vec3 Point(float s) const;
    glm::vec3 Control(int i) const;
    void Sample();

    PathType _type = PathType::Linear;
    std::vector<glm::vec3> _points;
    std::vector<float> _params;   // curve parameter of each sample
    std::vector<float> _lengths;  // distance along the path up to each sample
};

}  // namespace engine::detail
