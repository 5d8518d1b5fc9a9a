#pragma once

#include <cstdint>

namespace engine {

class Tween;

// A reference to a tween that is safe to keep: once the tween is over (and its object recycled for
// another tween), the handle is dead and every call through it does nothing. Must not outlive the
// TweenEngine that made the tween.
class TweenHandle {
public:
    TweenHandle() = default;

    // The tween is still running (not completed, not killed).
    bool IsActive() const;
    // Kills the tween if it is still running (see Tween::Kill); otherwise does nothing.
    void Kill(bool complete = false) const;
    // The tween while it runs, else nullptr.
    Tween* Get() const;

private:
    friend class Tween;
    TweenHandle(Tween* tween, std::uint32_t generation) : _tween(tween), _generation(generation) {}

    Tween* _tween = nullptr;
    std::uint32_t _generation = 0;
};

}  // namespace engine
