/*
 * Blends one value between two ends and hands the result to a setter. Setup only stores the given
 * value; CaptureStart reads the getter and decides which end is which, and Apply relies on those
 * ends being set.
 */
#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenValue.h"

#include <cassert>
#include <functional>
#include <utility>

namespace engine::detail {

// A tween of one value reached through a getter and a setter (TweenEngine::To).
template <Tweenable T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    void Setup(Getter get, Setter set, const T& end, float duration) {
        assert(get && set && "a value tween needs a getter and a setter");
        _get = std::move(get);
        _set = std::move(set);
        _given = end;
        SetDuration(duration);
    }

protected:
    void CaptureStart() override {
        T current = _get ? _get() : T{};
        // A relative value is offset from the current one before the ends are chosen: at 10 with a
        // given 3, a relative "from" tween runs from 13 to 10.
        T given = IsRelative() ? Offset(current, _given) : _given;
        _start = IsFrom() ? given : current;
        _end = IsFrom() ? current : given;
    }

    void Apply(int increments, float t) override {
        if (!_set) {
            return;
        }
        float eased = Eased(t);
        if (increments == 0) {
            _set(Blend(_start, _end, eased));
            return;
        }
        // With start 2, end 5 and increments 2, this blends from 8 to 11.
        _set(Blend(Repeated(_start, _end, increments), Repeated(_start, _end, increments + 1), eased));
    }

    void Release() override {
        _get = nullptr;
        _set = nullptr;
    }

private:
    Getter _get;
    Setter _set;
    T _given{};
    T _start{};
    T _end{};
};

}  // namespace engine::detail
