#pragma once

#include <vector>

namespace engine {
class View;
}

namespace game::tourney {

// The views of the start countdown ("3", "2", "1"), shown together; each hides itself after its own
// wait (authored), so they read as a countdown.
struct TourneyCountDownViewRefs {
    std::vector<engine::View*> views;
};

}  // namespace game::tourney
