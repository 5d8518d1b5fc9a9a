#pragma once

namespace engine {
class Button;
class Label;
class View;
}  // namespace engine

namespace game::tourney {

// The view telling how many completed levels unlock tourneys; `text` holds the placeholder {0}.
struct TourneyNotReadyViewRefs {
    engine::View* view = nullptr;
    engine::Label* text = nullptr;
    engine::Button* okBtn = nullptr;
};

}  // namespace game::tourney
