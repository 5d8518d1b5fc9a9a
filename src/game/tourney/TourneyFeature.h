#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/tourney/EnumTourneyPriceType.h"
#include "game/tourney/TourneyCountDownViewRefs.h"
#include "game/tourney/TourneyDifficultySettings.h"
#include "game/tourney/TourneyFailedViewRefs.h"
#include "game/tourney/TourneyNotReadyViewRefs.h"
#include "game/tourney/TourneyRewardPreviewRefs.h"
#include "game/tourney/TourneyRewardViewRefs.h"
#include "game/tourney/TourneyScoreViewRefs.h"
#include "game/tourney/TourneySettings.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class View;
}  // namespace engine

namespace game::tourney {

// The refs of the versus mode's views and buttons, bound by path from the game's UI.
struct TourneyRefs {
    engine::Button* tourneyNotReadyBtn = nullptr;  // the lobby's
    engine::Button* openTourneyBtn = nullptr;      // the lobby's
    std::vector<engine::GameObject*> toEnableOnTourneyStart;
    std::vector<engine::GameObject*> toDisableOnTourneyStart;
    TourneyScoreViewRefs scoreViewRefs;
    TourneyRewardPreviewRefs tourneyRewardPreviewRefs;
    engine::View* shadeView = nullptr;
    engine::View* shade2View = nullptr;
    TourneyRewardViewRefs tourneyRewardViewRefs;
    TourneyFailedViewRefs tourneyFailedViewRefs;
    TourneyCountDownViewRefs tourneyCountDownViewRefs;
    TourneyNotReadyViewRefs tourneyNotReadyView;
};

// The hub of the versus mode: a level played against a simulated opponent, its difficulty, its
// stored counters and both sides' names and countries. The scores count every match, in classic
// levels too (TourneyScoreLogic).
class TourneyFeature : public engine::Component, public engine::Describable {
public:
    // "score": the player's and the opponent's; "hubs"/"tourney": every field, the opponent's next
    // step, the catch-up's reference time and the regeneration due.
    void Describe(engine::FieldVisitor& visitor) const override;

    TourneyFeature(TourneySettings settings, TourneyRefs refs);

    engine::Event<> OnPlayerNameViewActiveSet;
    engine::Event<> OnPlayerCountrySet;
    engine::Event<> OnOpponentNameAndCountrySet;
    engine::Event<> OnScoreSet;
    // A stored field or the prize changed: the record is to be written.
    engine::Event<> OnStoredFieldsChanged;

    TourneySettings settings;
    TourneyRefs refs;

    std::string opponentName;
    std::string playerName;       // stored
    int tourneysCountPlayed = 0;  // stored
    int tourneysCountWon = 0;     // stored
    TourneyDifficultySettings difficultyInGame;
    TourneyDifficultySettings difficultyAtPreview;
    int lastDifficulty = 0;         // stored; 0 is read as 1
    bool lastTourneyWon = false;    // stored
    std::string playerCountryCode;  // stored
    std::string opponentCountryCode;
    bool playerNameViewActive = false;
    bool isCountingDown = false;
    EnumTourneyPriceType lastTourneyPriceType = EnumTourneyPriceType::None;
    // A won tourney's prize, credited at its LevelComplete and not yet shown by the prize view.
    int rewardPending = 0;

    // What the describe shows of the logics' timing (they write it as it changes).
    double opponentNextStepAt = -1.0;   // game time of the opponent's next step, or -1
    double catchUpReferenceUtc = -1.0;  // unix seconds the catch-up measures lateness from, or -1
    double regenerationDueAt = -1.0;    // real time of the next difficulty draw, or -1

    // Assign, then raise (also when the value is unchanged).
    void SetPlayerCountry(const std::string& code);
    void SetOpponentNameAndCountry(const std::string& code, const std::string& name);
    void SetPlayerNameViewActive(bool active);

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
