#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string_view>

namespace engine {

enum class ViewAnimation { None, Fade, Scale, ScaleAndFade };

bool FromName(std::string_view name, ViewAnimation& out);

// A pop-up or panel of the UI that is shown and hidden as a whole: Show activates its object and
// Hide deactivates it at once (logic sees the change on the spot). The animation is only a look:
// after Show the view grows and fades in; after Hide the renderer keeps drawing it, shrinking and
// fading out, though it takes no pointer and runs no component any more.
class View : public Component {
public:
    void Show();
    void Hide();
    bool IsShown() const;

    Event<> OnShown;
    Event<> OnHidden;

    ViewAnimation animation = ViewAnimation::ScaleAndFade;
    float animationDuration = 0.2f;  // real-time seconds

    // How the view is drawn: a scale about its rect's centre, an alpha, and whether it is drawn.
    struct Look {
        float scale = 1.0f;
        float alpha = 1.0f;
        bool drawn = true;
    };
    // The look at the current real time of the scene.
    Look CurrentLook() const;
    // The look `seconds` of real time after the last Show or Hide.
    Look LookAfter(double seconds) const;
    // Hidden, and still drawn while it fades out.
    bool IsFadingOut() const { return !_shownLast && CurrentLook().drawn; }

private:
    double Now() const;

    bool _shownLast = true;  // the last call was Show (or none was made)
    double _changedAt = -1.0e9;
    double _shownAt = -1.0e9;             // when the current (or last) showing began
    double _hiddenWhileShownAt = -1.0e9;  // when a Hide last took the view off screen
};

}  // namespace engine
