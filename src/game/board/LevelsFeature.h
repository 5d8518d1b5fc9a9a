#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/board/EnumLevelState.h"
#include "game/board/LevelsRefs.h"
#include "game/board/LevelsSettings.h"
#include "game/board/ItemPairLocalData.h"
#include "engine/core/SharedList.h"

#include <string>
#include <vector>

namespace engine {
class DebugConsole;
}

namespace game::levels {

class PlaceRefs;

// The hub of the board: the level state machine, the level counters, the tray of places and the
// saved description of the level in progress.
class LevelsFeature : public engine::Component {
public:
    LevelsFeature(LevelsSettings settings, LevelsRefs refs);
    ~LevelsFeature() override;

    engine::Event<> OnPreInit;
    engine::Event<> OnInit;
    engine::Event<> OnLevelStateSet;
    engine::Event<> OnIsNoFreePlacesViewActiveSet;
    engine::Event<> OnAdditionalPlaceOpened;

    LevelsSettings settings;
    LevelsRefs refs;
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
    bool additionalPlaceOpened = false;

    // Adds a game start, then raises OnPreInit and OnInit (once, at start-up).
    void Init();
    // Records the previous state, assigns, raises OnLevelStateSet (also when the state is unchanged).
    void SetLevelState(EnumLevelState newState);
    void StartClassic();
    void StartTourney();
    void ContinueClassic();

    bool IsNoFreePlacesViewActive() const { return _isNoFreePlacesViewActive; }
    void IsNoFreePlacesViewActive(bool active);

    // The places that can take an item, in tray order; a new list on every call.
    std::vector<PlaceRefs*> OpenedPlaces() const;

    // Debug console commands; they work on the one hub of the running scene.
    static std::string SetCompleteLevelsCount(int count);
    static std::string HideConsole();
    static std::string RecolorFloor(int r, int g, int b);
    static void RegisterConsoleCommands(engine::DebugConsole& console);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _isNoFreePlacesViewActive = false;
    static LevelsFeature* _instance;
};

}  // namespace game::levels
