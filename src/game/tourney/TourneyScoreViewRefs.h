#pragma once

namespace engine {
class CountryFlag;
class Label;
class View;
}  // namespace engine

namespace game::tourney {

// The score view of a tourney level: both names, flags and scores.
struct TourneyScoreViewRefs {
    engine::View* view = nullptr;
    engine::Label* playerNameText = nullptr;
    engine::Label* opponentNameText = nullptr;
    engine::Label* playerScoreText = nullptr;
    engine::Label* opponentScoreText = nullptr;
    engine::CountryFlag* playerCountryFlagImage = nullptr;
    engine::CountryFlag* opponentCountryFlagImage = nullptr;
};

}  // namespace game::tourney
