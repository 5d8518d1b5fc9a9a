/*
 * Carries a tourney from the drawn offer to the return to the lobby. A level state change is the
 * main input: a won or lost tourney level is booked into the shared TourneyFeature, the next offer
 * is drawn from those updated results, and a delayed call sets the Lobby state, which comes back
 * through the same handler to show the lobby's buttons. Offers land in difficultyAtPreview, apart
 * from difficultyInGame, so a redraw leaves the tourney being played untouched. A lost connection
 * and the showing of the complete view arrive as events of their own.
 */
#include "game/tourney/TourneyLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/connectivity/InternetConnectionFeature.h"
#include "game/tourney/TourneyFeature.h"
#include "game/tourney/TourneyStreams.h"
#include "game/wallet/CoinsFeature.h"

#include <algorithm>

namespace game::tourney {
namespace {

using levels::EnumLevelState;

// Turns an id into a row that exists: the id's own, else row 0, else the first in the list, which
// must therefore not be empty. With rows 1, 2 and 3 in that order, id 7 gives row 1.
const TourneyDifficultySettings& RowOrFallback(const TourneySettings& settings, int id, const char* what) {
    if (const auto* row = settings.Row(id)) {
        return *row;
    }
    const auto* zero = settings.Row(0);
    const auto& fallback = zero ? *zero : settings.difficulties.front();
    engine::Log::Warning("Tourney: {} names difficulty {}, which has no row; difficulty {} is taken", what,
                         id, fallback.difficulty);
    return fallback;
}

// Ids open to a player with this many wins. Both range ends count and the first matching range
// decides, so with 0 to 2 listed before 2 to 5, two wins use the first. A matching range without
// its own list ends the search and, like no match at all, allows the id of every row.
std::vector<int> AllowedIds(const TourneySettings& settings, int won) {
    for (const auto& range : settings.possibleDifficulties) {
        if (range.wonFrom <= won && won <= range.wonTo) {
            if (range.hasPossibleDifficulties) {
                return range.possibleDifficulties;
            }
            break;
        }
    }
    std::vector<int> all;
    for (const auto& row : settings.difficulties) {
        all.push_back(row.difficulty);
    }
    return all;
}

}  // namespace

TourneyDifficultySettings TourneyLogic::DrawDifficulty(const TourneySettings& settings, DrawInputs in,
                                                       engine::RandomStream& random) {
    const TourneyDifficultySettings& first = settings.difficulties.front();
    // Written through the reference into the hub's field; GenerateDifficulty compares it with the
    // value before to decide whether to ask for a save.
    if (in.lastDifficulty == 0) {
        in.lastDifficulty = 1;
    }
    // Before the first tourney the offer is fixed to the first row and nothing is taken from the
    // random stream.
    if (in.tourneysCountPlayed < 1) {
        return first;
    }
    const TourneyDifficultySettings* last = settings.Row(in.lastDifficulty);
    if (!last) {
        engine::Log::Warning(
            "Tourney: the last tourney's difficulty {} has no row; the first row's "
            "candidates are drawn from",
            in.lastDifficulty);
        last = &first;
    }
    const auto& swaps = in.lastTourneyWon ? last->swapChancesWhenWon : last->swapChancesWhenLost;
    const std::vector<int> allowed = AllowedIds(settings, in.tourneysCountWon);
    std::vector<int> ids;
    std::vector<float> weights;
    // Keeps the swaps that the win count allows, with their chances as they stand: swaps 1 at 50,
    // 2 at 30 and 3 at 20, with 1 and 3 allowed, pass on weights 50 and 20. The two lists must
    // stay parallel.
    for (const auto& swap : swaps) {
        if (std::find(allowed.begin(), allowed.end(), swap.difficulty) != allowed.end()) {
            ids.push_back(swap.difficulty);
            weights.push_back(swap.chanceInPercent);
        }
    }
    // With no candidate the drawn id is 0.
    const int drawn = ids.empty() ? 0 : random.Weighted(ids, weights);
    return RowOrFallback(settings, drawn, "the draw");
}

void TourneyLogic::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
    _completeView = scene().Find<levels::LevelCompleteViewFeature>();
    _tourney = scene().Find<TourneyFeature>();
    _connection = scene().Find<connectivity::InternetConnectionFeature>();
    _coins = scene().Find<wallet::CoinsFeature>();
}

void TourneyLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { LevelStateSet(); }));
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { GenerateDifficulty(); }));
    if (_connection) {
        _subscriptions.push_back(_connection->OnIsConnectedSet.Subscribe([this] { TryQuitTourney(); }));
    }
    if (auto* open = _tourney->refs.openTourneyBtn) {
        _subscriptions.push_back(open->OnClick.Subscribe([this] { TryShowNoInternetConnectionPopup(); }));
    }
    if (_completeView) {
        _subscriptions.push_back(
            _completeView->OnShow.Subscribe([this] { ShowCompleteViewTourneyButtons(); }));
    }
}

void TourneyLogic::OnDisable() {
    _subscriptions.clear();
    _regeneration = nullptr;
    _tourney->regenerationDueAt = -1.0;
}

void TourneyLogic::GenerateDifficulty() {
    // Drops the pending redraw, so an offer drawn at a tourney's end restarts the full interval
    // instead of leaving two timers running.
    if (_regeneration) {
        _regeneration->Kill();
    }
    const int lastBefore = _tourney->lastDifficulty;
    _tourney->difficultyAtPreview = DrawDifficulty(_tourney->settings,
                                                   {_tourney->lastDifficulty, _tourney->tourneysCountPlayed,
                                                    _tourney->tourneysCountWon, _tourney->lastTourneyWon},
                                                   TourneyStream(scene()));
    if (_tourney->lastDifficulty != lastBefore) {
        _tourney->OnStoredFieldsChanged.Raise();
    }
    const float seconds = _tourney->settings.minutesTillDifficultyRegeneration * 60.0f;
    _tourney->regenerationDueAt = scene().time().RealTime() + seconds;
    // Real time: the offer is drawn again while the game clock stands still too.
    _regeneration = &DelayedCall(
        seconds,
        [this] {
            // Cleared before the redraw, which would otherwise kill the sequence this callback is
            // running in.
            _regeneration = nullptr;
            GenerateDifficulty();
        },
        true);
}

void TourneyLogic::LevelStateSet() {
    const bool tourney = _levels->currentLevelVsOpponent;
    const EnumLevelState state = _levels->state;
    if (tourney && state == EnumLevelState::LevelFailed) {
        EndTourney(false);
    } else if (tourney && state == EnumLevelState::LevelComplete) {
        EndTourney(true);
    }
    // Applied for classic levels too, which puts back the objects that a tourney level had
    // switched.
    if (state == EnumLevelState::Running) {
        ApplyTourneyObjects();
    }
    TryShowHideOpenTourneyBtnView();
}

// The outcome and the win count are stored before GenerateDifficulty because the draw reads them
// for its swap list and allowed ids.
void TourneyLogic::EndTourney(bool won) {
    _tourney->lastTourneyWon = won;
    if (won) {
        _tourney->tourneysCountWon = engine::SaturatingAdd(_tourney->tourneysCountWon, 1);
        // Credited now: a game closed before the prize view opens keeps the prize.
        const int prize = _tourney->difficultyInGame.rewardInCoins;
        // Noted as pending once the wallet accepts the coins; the prize view reads it to fly that
        // amount to the counter.
        if (_coins && prize > 0 && _coins->AddCoins(prize, false, wallet::EnumCoinsItem::TourneyReward)) {
            _tourney->rewardPending = prize;
        }
    }
    _tourney->OnStoredFieldsChanged.Raise();
    GenerateDifficulty();
    WaitAndGoToLobby(_levels->state);
}

void TourneyLogic::WaitAndGoToLobby(EnumLevelState endState) {
    // Game time: the return waits while the clock is stopped. Only from the end it waited on: a
    // state changed meanwhile (the lobby already, a new level) is left alone.
    DelayedCall(_tourney->settings.delayBeforeGoingToLobby, [this, endState] {
        if (_levels->state == endState && _levels->currentLevelVsOpponent) {
            _levels->SetLevelState(EnumLevelState::Lobby);
        }
    });
}

void TourneyLogic::ApplyTourneyObjects() {
    const bool tourney = _levels->currentLevelVsOpponent;
    for (engine::GameObject* object : _tourney->refs.toEnableOnTourneyStart) {
        object->SetActive(tourney);
    }
    for (engine::GameObject* object : _tourney->refs.toDisableOnTourneyStart) {
        object->SetActive(!tourney);
    }
}

void TourneyLogic::TryShowHideOpenTourneyBtnView() {
    // The threshold itself unlocks: with 10 required, 9 completed levels show the not-ready button
    // and 10 the open one. Outside the lobby both are hidden.
    const bool unlocked = _levels->completeLevelsCount >= _tourney->settings.completeLevelsForTourney;
    const bool lobby = _levels->state == EnumLevelState::Lobby;
    if (auto* open = _tourney->refs.openTourneyBtn) {
        open->gameObject().SetActive(lobby && unlocked);
    }
    // The not-ready button stands in the open button's place until tourneys are unlocked.
    if (auto* notReady = _tourney->refs.tourneyNotReadyBtn) {
        notReady->gameObject().SetActive(lobby && !unlocked);
    }
}

void TourneyLogic::ShowCompleteViewTourneyButtons() {
    const bool unlocked = _levels->completeLevelsCount >= _tourney->settings.completeLevelsForTourney;
    const auto& refs = _completeView->viewRefs;
    if (refs.tourneyBtn) {
        refs.tourneyBtn->gameObject().SetActive(unlocked);
    }
    // The not-ready button stands in the tourney button's place until tourneys are unlocked.
    if (refs.tourneyNotReadyBtn) {
        refs.tourneyNotReadyBtn->gameObject().SetActive(!unlocked);
    }
}

// Going straight to Lobby passes neither LevelFailed nor LevelComplete, so EndTourney does not
// run: no prize, no outcome and no new draw. The tourney still counts as played, since that count
// rose at its start.
void TourneyLogic::TryQuitTourney() {
    if (_connection->isConnected || !_levels->currentLevelVsOpponent ||
        _levels->state != EnumLevelState::Running) {
        return;
    }
    engine::Log::Info("Tourney: the connection was lost; the tourney is abandoned");
    _levels->SetLevelState(EnumLevelState::Lobby);
    _connection->ShowPopup();
}

// Shares the click with TourneyRewardPreviewLogic::TryOpen, which opens nothing while offline.
void TourneyLogic::TryShowNoInternetConnectionPopup() {
    if (_connection && !_connection->isConnected) {
        _connection->ShowPopup();
    }
}

}  // namespace game::tourney
