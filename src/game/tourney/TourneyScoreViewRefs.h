#pragma once

namespace engine {
class Label;
class View;
}  // namespace engine

namespace game::tourney {

// The score view of a tourney level: both names, flags (their country codes as labels the renderer
// draws as flags) and scores.
struct TourneyScoreViewRefs {
    engine::View* view = nullptr;
    engine::Label* playerNameText = nullptr;
    engine::Label* opponentNameText = nullptr;
    engine::Label* playerScoreText = nullptr;
    engine::Label* opponentScoreText = nullptr;
    engine::Label* playerCountryFlagImage = nullptr;
    engine::Label* opponentCountryFlagImage = nullptr;
};

}  // namespace game::tourney
