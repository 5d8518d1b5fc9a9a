#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::tourney {

// The view of a lost tourney.
struct TourneyFailedViewRefs {
    engine::View* view = nullptr;
    engine::Button* okBtn = nullptr;
};

}  // namespace game::tourney
