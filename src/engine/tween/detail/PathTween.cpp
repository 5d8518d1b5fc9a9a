/*
 * Drives a position along a PathCurve. The curve is built in CaptureStart, not in Setup, because
 * its first point is the value the getter returns at that time; Apply then looks up the eased
 * progress on it.
 */
#include "engine/tween/detail/PathTween.h"

#include <cassert>

namespace engine::detail {

void PathTween::Setup(Getter get, Setter set, std::vector<glm::vec3> waypoints, PathType type,
                      float duration) {
    assert(get && set && "a path tween needs a getter and a setter");
    _get = std::move(get);
    _set = std::move(set);
    // Copied into the kept buffer rather than moved, so the recycled tween's capacity is reused.
    _waypoints.assign(waypoints.begin(), waypoints.end());
    _type = type;
    SetDuration(duration);
}

void PathTween::CaptureStart() {
    glm::vec3 start = _get ? _get() : glm::vec3(0.0f);
    _curve.Build(start, _waypoints, IsRelative() ? start : glm::vec3(0.0f), _type);
}

void PathTween::Apply(int increments, float t) {
    if (!_set) {
        return;
    }
    glm::vec3 point = _curve.At(Eased(t));
    // Each increment shifts the whole path by its start-to-end vector, so a pass begins where the
    // one before ended.
    if (increments != 0) {
        point += (_curve.End() - _curve.Start()) * static_cast<float>(increments);
    }
    _set(point);
}

void PathTween::Release() {
    _get = nullptr;
    _set = nullptr;
    _waypoints.clear();
}

}  // namespace engine::detail
