#pragma once

namespace engine {
class Label;
class View;
}  // namespace engine

namespace game::clock {

// The timer label's view: the text it shows the time left in, and the view shown and hidden.
struct TimerViewRefs {
    engine::Label* timerText = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::clock
