/*
 * Opens full chests by pressing the game's own buttons and stepping the session between presses.
 * Each call to Step either leaves the level complete view or tries one chest, so the caller
 * repeats it until it returns false. Click lets frames pass after each press, and the waits for
 * buttons and flights end after a bounded number of frames, so a view that never appears cannot
 * hold up the run.
 */
#include "app/bot/ChestOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInputSystem.h"
#include "game/GameSession.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/ChestsProgressViewsLogic.h"

namespace app {
namespace {

constexpr const char* kCompleteLobby = "Canvas/LevelCompleteView/LobbyBtn";
constexpr const char* kOpen = "Canvas/RewardView/OpenBtnView/OpenBtn";
constexpr const char* kClaim = "Canvas/RewardView/ClaimBtnView/ClaimBtn";
struct ChestView {
    const char* path;
    const char* collect;
};
// The order decides which chest is tried first when both can be collected.
constexpr ChestView kViews[] = {
    {"Canvas/Lobby/Pages/Content/MainMenu/Chests/StarsChest",
     "Canvas/Lobby/Pages/Content/MainMenu/Chests/StarsChest/Collect"},
    {"Canvas/Lobby/Pages/Content/MainMenu/Chests/LevelsChest",
     "Canvas/Lobby/Pages/Content/MainMenu/Chests/LevelsChest/Collect"},
};
// Long enough for the chest's shake, burst and claim button, and for a flight to land.
constexpr float kMostWait = 10.0f;

}  // namespace

bool ChestOpener::Step(std::vector<ChestOpened>& opened) {
    if (GoToLobbyForAFullChest()) {
        return true;
    }
    for (const ChestView& view : kViews) {
        // Both tests are needed: "Collect" may be active while something else on the screen would
        // take the press.
        if (Shown(view.collect) && Reaches(view.path)) {
            return OpenOne(view.path, opened);
        }
    }
    return false;
}

bool ChestOpener::GoToLobbyForAFullChest() {
    auto* complete = _session.Scene().Find<game::levels::LevelCompleteViewFeature>();
    auto* point = complete ? complete->viewRefs.lobbyBtnGreenPointObj : nullptr;
    if (!point || !point->ActiveInHierarchy() || !Reaches(kCompleteLobby)) {
        return false;
    }
    Click(kCompleteLobby);
    // The flight into the chests has to finish before the next Step looks for "Collect".
    StepUntilLanded();
    return true;
}

bool ChestOpener::OpenOne(const char* view, std::vector<ChestOpened>& opened) {
    auto& scene = _session.Scene();
    auto* chests = scene.Find<game::progression::ChestsFeature>();
    Click(view);
    if (!StepUntilReached(kOpen, kMostWait)) {
        engine::Log::Warning("Bot: the chest's view {} opened no reward view", view);
        return true;
    }
    // The chest is asked of the feature after its view was pressed, and its progress is noted
    // before the open button changes it.
    const game::EnumChest chest = chests->chestToOpen;
    const game::progression::ChestSettings* row = chests->settings.Find(chest);
    const int before = chests->Progress(chest);
    Click(kOpen);
    // A change in progress is the sign that the chest opened; without one nothing is appended.
    if (chests->Progress(chest) == before || !row) {
        engine::Log::Warning("Bot: the {} chest did not open", game::ToString(chest));
        return true;
    }
    // The amounts are those of the chest's settings row, not a measured change in what the player
    // holds.
    opened.push_back(
        ChestOpened{game::ToString(chest), row->coinsReward, row->livesReward, row->hintsReward});
    if (StepUntilReached(kClaim, kMostWait)) {
        Click(kClaim);
    }
    StepUntilLanded();
    return true;
}

// An object that is not in the scene counts as out of reach, so callers need no null check.
bool ChestOpener::Reaches(const char* path) const {
    engine::Scene& scene = _session.Scene();
    const engine::GameObject* object = scene.FindObject(path);
    return object && engine::UiInputSystem::PressReaches(scene, *object);
}

bool ChestOpener::Shown(const char* path) const {
    const engine::GameObject* object = _session.Scene().FindObject(path);
    return object && object->ActiveInHierarchy();
}

void ChestOpener::Click(const char* path) {
    engine::UiInputSystem::ClickPath(_session.Scene(), path);
    // Gives the game time to act on the press before the scene is looked at again.
    _session.StepFrames(_tapIntervalFrames);
}

// Time is counted at 60 frames a second: 10 seconds are at most 600 steps. The check after the
// loop covers what the last step brought.
bool ChestOpener::StepUntilReached(const char* path, float seconds) {
    for (int frames = 0; frames < static_cast<int>(seconds * 60.0f); ++frames) {
        if (Reaches(path)) {
            return true;
        }
        _session.Step();
    }
    return Reaches(path);
}

void ChestOpener::StepUntilLanded() {
    auto& scene = _session.Scene();
    auto* collect = scene.Find<game::collect::CollectStuffEffectFeature>();
    auto* views = scene.Find<game::progression::ChestsProgressViewsLogic>();
    // Scheduled stars count as flying although they have not taken off; otherwise the wait could
    // end in the gap before their flight.
    const auto flying = [&] {
        return collect->IconsInFlight() > 0 || collect->AmountInFlight(game::collect::EnumStuff::Stars) > 0 ||
               views->StarsScheduled() > 0;
    };
    // The stars' flight starts a moment after the lobby shows.
    _session.StepFrames(_tapIntervalFrames);
    for (int frames = 0; frames < static_cast<int>(kMostWait * 60.0f) && flying(); ++frames) {
        _session.Step();
    }
}

}  // namespace app
