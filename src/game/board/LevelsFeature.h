#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/core/SharedList.h"
#include "game/board/EnumLevelState.h"
#include "game/board/ItemPairLocalData.h"
#include "game/board/LevelsRefs.h"
#include "game/board/LevelsSettings.h"
#include "game/board/NoFreePlacesViewRefs.h"

#include <string>
#include <vector>

namespace engine {
class DebugConsole;
}

namespace game::levels {

class PlaceRefs;

// The hub of the board: the level state machine, the level counters, the tray of places and the
// saved description of the level in progress.
class LevelsFeature : public engine::Component, public engine::Describable {
public:
    // "level": the level state and counters; "tray": every place in tray order; "noFreePlacesView":
    // the tray-full offer's buttons and labels as they show.
    void Describe(engine::FieldVisitor& visitor) const override;

    LevelsFeature(LevelsSettings settings, LevelsRefs refs, NoFreePlacesViewRefs noFreePlacesView = {});

    engine::Event<> OnPreInit;
    engine::Event<> OnInit;
    engine::Event<> OnLevelStateSet;
    engine::Event<> OnIsNoFreePlacesViewActiveSet;
    engine::Event<> OnAdditionalPlaceOpened;
    // Raised once for every match point counted, right after it is counted; the level flow checks here
    // whether the board is cleared. The argument tells whether the opponent is ahead on points.
    engine::Event<bool> OnMatchPointCounted;
    // How many tourneys were played: a tourney level's board is chosen by it. Without an answer the
    // classic counter chooses.
    engine::Request<int()> OnGetTourneysCountPlayed{
        "Levels: nothing answers how many tourneys were played; the classic counter chooses tourney boards",
        0};
    // The level left in the record at start-up was lost (a full tray, or the time-is-up offer waiting
    // for an answer): it costs a life, which the wallet takes, and it waits for no answer any more.
    engine::Event<> OnSavedLevelLost;
    // Whether the player is out of lives: while it answers true no classic level starts or continues.
    // Without an answer play is allowed.
    engine::Request<bool()> OnIsOutOfLives{
        "Levels: nothing answers whether the player is out of lives; play is allowed", false};
    // Whether the first-level tutorial runs (it plays with the tutorial's models, and without the
    // extra place). The lobby answers; without an answer it does not run.
    engine::Request<bool()> OnIsTutorialActive{
        "Levels: nothing answers whether the tutorial runs; it does not", false};
    // Whether the level waits for the answer of the time-is-up offer: the offer is open, or the game
    // was left on it. A level left so in the record is lost at start-up, and meanwhile the extra place
    // asks for no ad and the tray-full offer does not open. The level clock answers; without an
    // answer the level never waits.
    engine::Request<bool()> OnIsWaitingForContinue{
        "Levels: nothing answers whether the level waits for the time-is-up offer; it never waits", false};

    LevelsSettings settings;
    LevelsRefs refs;
    NoFreePlacesViewRefs noFreePlacesView;
    int completeLevelsCount = 0;
    engine::SharedList<ItemPairLocalData> itemPairsToGenerate = engine::MakeSharedList<ItemPairLocalData>();
    engine::SharedList<int> itemsGroupsIdsAtPlaces = engine::MakeSharedList<int>();
    int generatedItemsCount = 0;
    bool isLevelContinued = false;
    int sessionsCount = 0;
    EnumLevelState prevState = EnumLevelState::None;
    EnumLevelState state = EnumLevelState::None;
    bool currentLevelVsOpponent = false;
    int levelId = 0;
    int levelLoopId = 0;
    std::vector<PlaceRefs*> places;
    // The classic level's extra place (stored). A tourney level has its own, never stored, so a
    // tourney leaves the classic level's place as it was.
    bool additionalPlaceOpened = false;
    bool tourneyAdditionalPlaceOpened = false;
    // The board of a classic level is cleared and the level completes in a moment; a save in
    // between stores the level as complete already.
    bool levelCompletionPending = false;

    // Adds a game start, then raises OnPreInit and OnInit (once, at start-up).
    void Init();
    // Records the previous state, assigns, raises OnLevelStateSet (also when the state is unchanged).
    void SetLevelState(EnumLevelState newState);
    void StartClassic();
    void StartTourney();
    void ContinueClassic();
    // Opens the tray's extra place for the rest of the level (its rewarded ad was watched): the last
    // place takes items, its button hides, and OnAdditionalPlaceOpened is raised. Nothing happens
    // while the tray has no places.
    void OpenAdditionalPlace();
    // Whether the running level's extra place is open: the tourney's own in a tourney level.
    bool AdditionalPlaceOpenedNow() const {
        return currentLevelVsOpponent ? tourneyAdditionalPlaceOpened : additionalPlaceOpened;
    }

    bool IsNoFreePlacesViewActive() const { return _isNoFreePlacesViewActive; }
    void IsNoFreePlacesViewActive(bool active);

    // The places that can take an item, in tray order; a new list on every call.
    std::vector<PlaceRefs*> OpenedPlaces() const;

    // The saved level can be rebuilt: some entry of itemPairsToGenerate names a model of
    // settings.models and has copies left, and the usable entries hold no more items than the
    // largest authored level. This alone decides between continuing it and a fresh level (the
    // lobby's "Continue" and the board's rebuild).
    bool CanRebuildSavedLevel() const;
    // Drops from the saved description what no rebuild can use (an entry naming a model outside
    // settings.models or with no copies left) and every tray group id that no kept copy can fill,
    // each with a log line; a description of more items than any authored level is dropped whole.
    // A record of another build then neither rebuilds an empty board nor reads as a full tray. What
    // is dropped is reported as mended (engine::RecordMends), so the record is kept aside as stored.
    void DropUnusableSavedEntries();

    // Debug console commands ("levels", "hide", "color"); the hub answers them while it is enabled.
    std::string SetCompleteLevelsCount(int count);
    std::string HideConsole();
    std::string RecolorFloor(int r, int g, int b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Every subsystem that answers the level's requests is enabled by the first frame: a request
    // still unanswered then is logged once, and its default holds.
    void Start() override;

private:
    void RegisterConsoleCommands(engine::DebugConsole& console);
    void DropUnusableSavedPairs();
    void DropUnfilledTrayEntries();

    bool _isNoFreePlacesViewActive = false;
};

}  // namespace game::levels
