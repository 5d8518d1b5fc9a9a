#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/VibrationCurve.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine::detail {

// Punches and shakes: the value swings around the value it had at the start and returns to it
// exactly. For rotations the offsets are Euler degrees applied on top of the start rotation.
template <class T>
class VibrationTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Set up, then shape the swings through Curve().
    void Setup(Getter get, Setter set, float duration) {
        assert(get && set && "a vibration tween needs a getter and a setter");
        _get = std::move(get);
        _set = std::move(set);
        SetDuration(duration);
    }
    VibrationCurve& Curve() { return _curve; }

protected:
    void CaptureStart() override { _start = _get ? _get() : T{}; }

    void Apply(int, float t) override {
        if (!_set) {
            return;
        }
        glm::vec3 offset = _curve.At(Eased(t));
        _set(offset == glm::vec3(0.0f) ? _start : Displaced(offset));
    }

    void Release() override {
        _get = nullptr;
        _set = nullptr;
    }

private:
    T Displaced(const glm::vec3& offset) const {
        if constexpr (std::is_same_v<T, glm::quat>) {
            return glm::normalize(Transform::FromEuler(offset) * _start);
        } else {
            return _start + offset;
        }
    }

    Getter _get;
    Setter _set;
    T _start{};
    VibrationCurve _curve;
};

}  // namespace engine::detail
