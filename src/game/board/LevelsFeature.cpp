/*
 * Holds the level state that the other board logic reads and announces each change through events.
 * Init raises the two start-up events, and the start and continue methods set their mode flags and
 * then pass through SetLevelState, whose event tells the listeners. A second part checks the saved
 * level: it drops groups that cannot be built, then tray entries no remaining group can fill, and
 * tells whether enough is left to continue. The rest serves the debug console, whose words are
 * registered while the feature is enabled.
 */
#include "game/board/LevelsFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/services/DebugConsole.h"
#include "engine/store/RecordMends.h"
#include "engine/ui/Button.h"
#include "game/board/PlaceRefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace game::levels {

LevelsFeature::LevelsFeature(LevelsSettings settings_, LevelsRefs refs_,
                             NoFreePlacesViewRefs noFreePlacesView_)
    : settings(std::move(settings_)), refs(std::move(refs_)), noFreePlacesView(noFreePlacesView_) {}

void LevelsFeature::OnEnable() {
    if (auto* console = scene().runtime().console) {
        RegisterConsoleCommands(*console);
    }
}

void LevelsFeature::OnDisable() {
    if (auto* console = scene().runtime().console) {
        // The words RegisterConsoleCommands adds.
        for (const char* word : {"levels", "hide", "color"}) {
            console->Unregister(word);
        }
    }
}

void LevelsFeature::Start() {
    OnGetTourneysCountPlayed.ReportIfUnanswered();
    OnIsOutOfLives.ReportIfUnanswered();
    OnIsTutorialActive.ReportIfUnanswered();
    OnIsWaitingForContinue.ReportIfUnanswered();
}

void LevelsFeature::Init() {
    // The saturating add keeps the count at its limit instead of overflowing.
    sessionsCount = engine::SaturatingAdd(sessionsCount, 1);
    // The order matters: LevelsBaseLogic collects the places and cleans the saved level on
    // OnPreInit, and LevelAutoStartLogic decides on OnInit whether that level can be continued.
    OnPreInit.Raise();
    OnInit.Raise();
}

void LevelsFeature::SetLevelState(EnumLevelState newState) {
    // Both fields are written before the event because listeners compare them. Setting the same
    // state twice still raises the event, with prevState equal to state; LevelAutoStartLogic uses
    // that to ignore a repeated Lobby.
    prevState = state;
    state = newState;
    OnLevelStateSet.Raise();
}

void LevelsFeature::StartClassic() {
    // The mode flags go first, so that whatever reacts to Running already reads the right kind of
    // level.
    isLevelContinued = false;
    currentLevelVsOpponent = false;
    SetLevelState(EnumLevelState::Running);
}

void LevelsFeature::StartTourney() {
    isLevelContinued = false;
    currentLevelVsOpponent = true;
    SetLevelState(EnumLevelState::Running);
}

void LevelsFeature::ContinueClassic() {
    // This flag makes LevelsBaseLogic::OnLevelStarted keep additionalPlaceOpened as it was; a
    // level begun by StartClassic has it reset to false.
    isLevelContinued = true;
    currentLevelVsOpponent = false;
    SetLevelState(EnumLevelState::Running);
}

void LevelsFeature::OpenAdditionalPlace() {
    // The extra place is the last one in places, so an empty list has nothing to open. Classic and
    // tourney levels keep separate flags: opening the place in a tourney leaves the classic
    // level's flag alone.
    if (places.empty()) {
        return;
    }
    (currentLevelVsOpponent ? tourneyAdditionalPlaceOpened : additionalPlaceOpened) = true;
    places.back()->isClosed = false;
    if (auto* button = refs.openPlaceBtn) {
        button->gameObject().SetActive(false);
    }
    OnAdditionalPlaceOpened.Raise();
}

void LevelsFeature::IsNoFreePlacesViewActive(bool active) {
    // Stored before the event so that listeners read the new value; the event is raised even if
    // the value did not change.
    _isNoFreePlacesViewActive = active;
    OnIsNoFreePlacesViewActiveSet.Raise();
}

std::vector<PlaceRefs*> LevelsFeature::OpenedPlaces() const {
    std::vector<PlaceRefs*> opened;
    std::copy_if(places.begin(), places.end(), std::back_inserter(opened),
                 [](PlaceRefs* p) { return !p->isClosed; });
    return opened;
}

namespace {

// The model id the tutorial's level saves: its models are not among settings.models.
constexpr int kTutorialModelId = -1;

// With 10 models, ids 0 to 9 pass; id 10, id -1 or a pair with 0 copies does not.
bool IsUsable(const ItemPairLocalData& pair, size_t modelCount) {
    return pair.copies > 0 && pair.modelId >= 0 && static_cast<size_t>(pair.modelId) < modelCount;
}

// Copies the usable entries of the saved description hold.
int64_t UsableCopies(const std::vector<ItemPairLocalData>& pairs, size_t modelCount) {
    // Summed in 64 bits, since damaged records may hold copy counts whose total would overflow an
    // int.
    int64_t copies = 0;
    for (const ItemPairLocalData& p : pairs) {
        if (IsUsable(p, modelCount)) {
            copies += p.copies;
        }
    }
    return copies;
}

}  // namespace

// Unusable pairs are skipped rather than failing the level: 3 copies of a known model beside 3 of
// model -1 count as 3. A total of 0 gives false, and LevelAutoStartLogic then starts a new level.
bool LevelsFeature::CanRebuildSavedLevel() const {
    const size_t modelCount = settings.models.size();
    const int64_t copies = UsableCopies(*itemPairsToGenerate, modelCount);
    // More items than any authored level holds: no board the game made, and no end in sight.
    return copies > 0 && copies <= MostItemsOfALevel(settings);
}

void LevelsFeature::DropUnusableSavedEntries() {
    // The steps below only remove entries, so a changed size is enough to show that something was
    // dropped.
    const size_t pairsBefore = itemPairsToGenerate->size();
    const size_t trayBefore = itemsGroupsIdsAtPlaces->size();
    // The tutorial's level saves its own models as -1 and starts anew at every launch: dropping it
    // mends nothing. Anything else that goes was bad in the record as it loaded.
    const bool tutorialBoard =
        std::any_of(itemPairsToGenerate->begin(), itemPairsToGenerate->end(),
                    [](const ItemPairLocalData& p) { return p.modelId == kTutorialModelId; });
    // Pairs go before tray entries, because the tray is checked against the pairs that remain. The
    // tutorial test has to come before both, as this call removes the very pairs it looks for.
    DropUnusableSavedPairs();
    DropUnfilledTrayEntries();
    if (tutorialBoard) {
        return;
    }
    if (itemPairsToGenerate->size() != pairsBefore) {
        engine::RecordMends::Report(scene(), "itemPairsToGenerate");
    }
    if (itemsGroupsIdsAtPlaces->size() != trayBefore) {
        engine::RecordMends::Report(scene(), "itemsGroupsIdsAtPlaces");
    }
}

void LevelsFeature::DropUnusableSavedPairs() {
    const size_t modelCount = settings.models.size();
    auto& pairs = *itemPairsToGenerate;
    std::erase_if(pairs, [modelCount](const ItemPairLocalData& p) {
        if (IsUsable(p, modelCount)) {
            return false;
        }
        engine::Log::Warning(
            "Levels: the saved group {} names model {} with {} copies, which this game cannot build; it "
            "is dropped from the saved level",
            p.groupId, p.modelId, p.copies);
        return true;
    });
    // Too large a total drops the whole level, not just the excess. With no pairs left,
    // DropUnfilledTrayEntries then empties the tray as well.
    if (!pairs.empty() && UsableCopies(pairs, modelCount) > MostItemsOfALevel(settings)) {
        engine::Log::Warning(
            "Levels: the saved level holds {} items, more than any level of this game ({}); it is dropped",
            UsableCopies(pairs, modelCount), MostItemsOfALevel(settings));
        pairs.clear();
    }
}

void LevelsFeature::DropUnfilledTrayEntries() {
    // Copies are added up per group and each tray entry uses one. If group 4 has 3 copies and the
    // tray lists it 4 times, 3 entries stay and one goes; a group without pairs starts at 0 and
    // loses all its entries.
    std::map<int, int> copiesLeft;
    for (const ItemPairLocalData& p : *itemPairsToGenerate) {
        copiesLeft[p.groupId] += p.copies;
    }
    // The map is captured by reference so that the countdown is shared even if the algorithm
    // copies the predicate.
    std::erase_if(*itemsGroupsIdsAtPlaces, [&copiesLeft](int group) {
        if (copiesLeft[group] > 0) {
            --copiesLeft[group];
            return false;
        }
        engine::Log::Warning(
            "Levels: the saved tray lists group {}, which no saved copy fills; it is "
            "dropped from the saved tray",
            group);
        return true;
    });
}

std::string LevelsFeature::SetCompleteLevelsCount(int count) {
    // A negative count would pick no level at all: it counts as none finished.
    completeLevelsCount = std::max(0, count);
    return fmt::format("{0} levels were finished!", completeLevelsCount);
}

std::string LevelsFeature::HideConsole() {
    if (refs.debugConsole) {
        refs.debugConsole->SetActive(false);
    }
    return "Console were hidden!";
}

// Values out of range are clamped before scaling: 51 gives 0.2, 300 gives 1.0 and -5 gives 0.0.
std::string LevelsFeature::RecolorFloor(int r, int g, int b) {
    // Typed as 0-255 RGB, as the help text asks; the material wants 0-1.
    auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    for (auto* floor : refs.floors) {
        floor->material.SetColor("_BaseColor", {channel(r), channel(g), channel(b), 1.0f});
    }
    return "Floor were repainted!";
}

// The number after each word matches the arguments its handler reads, such as 3 for a[0] to a[2].
// The handlers capture this, so a word added here also belongs in OnDisable's list, or it would
// stay registered after the feature is disabled.
void LevelsFeature::RegisterConsoleCommands(engine::DebugConsole& console) {
    console.Register(
        "levels", 1,
        "Sets how many levels were finished. Print \"levels 5\" or any number you want. Then you need "
        "to restart the level.",
        [this](const std::vector<int>& a) { return SetCompleteLevelsCount(a[0]); });
    console.Register("hide", 0, "Hides the console",
                     [this](const std::vector<int>&) { return HideConsole(); });
    console.Register("color", 3,
                     "Repaints the floor. Print \"color 123 10 255\" or any color you want in RGB format.",
                     [this](const std::vector<int>& a) { return RecolorFloor(a[0], a[1], a[2]); });
}

}  // namespace game::levels
