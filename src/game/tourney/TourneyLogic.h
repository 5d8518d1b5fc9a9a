#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/board/EnumLevelState.h"
#include "game/tourney/TourneyDifficultySettings.h"

#include <vector>

namespace engine {
class RandomStream;
class Sequence;
}  // namespace engine
namespace game::levels {
class LevelCompleteViewFeature;
class LevelsFeature;
}  // namespace game::levels
namespace game::connectivity {
class InternetConnectionFeature;
}
namespace game::wallet {
class CoinsFeature;
}

namespace game::tourney {

class TourneyFeature;
struct TourneySettings;

// The tourney's flow: draws the difficulty offered next (at the start, after every tourney and
// again every minutesTillDifficultyRegeneration real minutes, one draw pending at a time), counts a
// tourney's outcome and credits a won one's prize at its end, returns to the lobby
// delayBeforeGoingToLobby game seconds later, switches the objects a tourney level shows or hides,
// shows the lobby's open-tourney button once tourneys are unlocked, and abandons a running tourney
// when the connection is lost (no outcome, no life).
class TourneyLogic : public engine::Component {
public:
    // What a draw needs of the hub; lastDifficulty 0 becomes 1.
    struct DrawInputs {
        int& lastDifficulty;
        int tourneysCountPlayed;
        int tourneysCountWon;
        bool lastTourneyWon;
    };
    // The difficulty offered next. A drawn id naming no row takes the row of id 0 if there is one,
    // else the first row; a lastDifficulty naming no row draws from the first row's lists. Both are
    // logged: the all-zero record would have the opponent wait 30 / 0 seconds.
    static TourneyDifficultySettings DrawDifficulty(const TourneySettings& settings, DrawInputs in,
                                                    engine::RandomStream& random);

    // Draws the offer into difficultyAtPreview and re-arms the regeneration.
    void GenerateDifficulty();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelStateSet();
    void EndTourney(bool won);
    void WaitAndGoToLobby(levels::EnumLevelState endState);
    void ApplyTourneyObjects();
    void TryShowHideOpenTourneyBtnView();
    void ShowCompleteViewTourneyButtons();
    void TryQuitTourney();
    void TryShowNoInternetConnectionPopup();

    levels::LevelsFeature* _levels = nullptr;
    levels::LevelCompleteViewFeature* _completeView = nullptr;
    TourneyFeature* _tourney = nullptr;
    connectivity::InternetConnectionFeature* _connection = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    engine::Sequence* _regeneration = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::tourney
