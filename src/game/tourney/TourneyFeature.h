#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"

namespace game::tourney {

// The hub of the versus mode. The scores count every match, in classic levels too (TourneyScoreLogic).
class TourneyFeature : public engine::Component, public engine::Describable {
public:
    // "score": the player's and the opponent's.
    void Describe(engine::FieldVisitor& visitor) const override;

    engine::Event<> OnScoreSet;

    int tourneysCountPlayed = 0;

    int PlayerScore() const { return _playerScore; }
    int OpponentScore() const { return _opponentScore; }
    // Assign, then raise OnScoreSet (also when the value is unchanged).
    void PlayerScore(int score);
    void OpponentScore(int score);

private:
    int _playerScore = 0;
    int _opponentScore = 0;
};

}  // namespace game::tourney
