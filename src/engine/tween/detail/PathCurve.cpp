/*
 * Turns a share of a path's length into a point on it by way of a distance table. Build stores the
 * points and calls Sample, which walks the curve through Point and fills _params and _lengths side
 * by side. At searches _lengths and turns the distance back into a curve parameter. The tables
 * must match _points, so a change to the points has to be followed by Sample.
 */
#include "engine/tween/detail/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Samples per curved segment for measuring its length. With 64 the speed along a sharply bent curve
// varies by about 1% (32 gave 5%).
constexpr int kCurveSamples = 64;

}  // namespace

void PathCurve::Build(const glm::vec3& start, const std::vector<glm::vec3>& waypoints,
                      const glm::vec3& offset, PathType type) {
    _type = type;
    _points.clear();
    _points.push_back(start);
    for (const glm::vec3& waypoint : waypoints) {
        _points.push_back(waypoint + offset);
    }
    Sample();
}

glm::vec3 PathCurve::At(float fraction) const {
    if (_points.size() < 2 || !(fraction > 0.0f)) {
        return Start();
    }
    float total = Length();
    if (fraction >= 1.0f || total <= 0.0f) {
        return End();
    }
    float distance = fraction * total;
    // Finds the first sample strictly beyond the distance. Since _lengths starts at 0 and the
    // distance is not negative, i is at least 1 and i - 1 is valid.
    auto after = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
    size_t i = static_cast<size_t>(after - _lengths.begin());
    if (i >= _lengths.size()) {
        return End();
    }
    float span = _lengths[i] - _lengths[i - 1];
    float within = span > 0.0f ? (distance - _lengths[i - 1]) / span : 0.0f;
    // On a linear path with segments 3 and 1 long, fraction 0.5 is distance 2: i is 1, within is
    // 2/3, and the parameter is about 0.67.
    return Point(_params[i - 1] + (_params[i] - _params[i - 1]) * within);
}

glm::vec3 PathCurve::Start() const {
    return _points.empty() ? glm::vec3(0.0f) : _points.front();
}
glm::vec3 PathCurve::End() const {
    return _points.empty() ? glm::vec3(0.0f) : _points.back();
}

glm::vec3 PathCurve::Point(float s) const {
    int segments = static_cast<int>(_points.size()) - 1;
    // The clamp keeps s == segments in the last segment with u == 1, which returns the last point
    // exactly instead of reading past it.
    int i = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
    float u = s - static_cast<float>(i);
    const glm::vec3& p1 = _points[i];
    const glm::vec3& p2 = _points[i + 1];
    if (u <= 0.0f) {
        return p1;
    }
    if (u >= 1.0f) {
        return p2;
    }
    if (_type == PathType::Linear) {
        return p1 + (p2 - p1) * u;
    }
    glm::vec3 p0 = Control(i - 1);
    glm::vec3 p3 = Control(i + 2);
    float u2 = u * u;
    float u3 = u2 * u;
    // Uniform Catmull-Rom: the curve passes through p1 and p2, and its slope at p1 is (p2 - p0) /
    // 2, so neighbouring segments join smoothly.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 PathCurve::Control(int i) const {
    int last = static_cast<int>(_points.size()) - 1;
    // Beyond either end the curve leaves straight on, as if mirrored through the end point.
    if (i < 0) {
        return 2.0f * _points[0] - _points[1];
    }
    if (i > last) {
        return 2.0f * _points[last] - _points[last - 1];
    }
    return _points[i];
}

void PathCurve::Sample() {
    _params.clear();
    _lengths.clear();
    int segments = static_cast<int>(_points.size()) - 1;
    if (segments < 1) {
        return;
    }
    // A straight segment is measured exactly by its two ends, so one sample is enough.
    int perSegment = _type == PathType::Linear ? 1 : kCurveSamples;
    int samples = segments * perSegment;
    _params.push_back(0.0f);
    _lengths.push_back(0.0f);
    glm::vec3 previous = _points.front();
    for (int k = 1; k <= samples; ++k) {
        float s = static_cast<float>(k) / static_cast<float>(perSegment);
        glm::vec3 point = Point(s);
        _params.push_back(s);
        _lengths.push_back(_lengths.back() + glm::length(point - previous));
        previous = point;
    }
}

}  // namespace engine::detail
