#pragma once

namespace engine {
class View;
}

namespace game::clock {

// The time-is-up offer's view; none is bound until the offer is built, and its requests then show
// nothing.
struct TimeIsUpViewRefs {
    engine::View* view = nullptr;
};

}  // namespace game::clock
