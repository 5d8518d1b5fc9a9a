#include "game/board/LevelsFeature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/services/DebugConsole.h"
#include "game/board/PlaceRefs.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::levels {

LevelsFeature::LevelsFeature(LevelsSettings settings_, LevelsRefs refs_)
    : settings(std::move(settings_)), refs(std::move(refs_)) {}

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

void LevelsFeature::Init() {
    sessionsCount += 1;
    OnPreInit.Raise();
    OnInit.Raise();
}

void LevelsFeature::SetLevelState(EnumLevelState newState) {
    prevState = state;
    state = newState;
    OnLevelStateSet.Raise();
}

void LevelsFeature::StartClassic() {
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
    isLevelContinued = true;
    currentLevelVsOpponent = false;
    SetLevelState(EnumLevelState::Running);
}

void LevelsFeature::IsNoFreePlacesViewActive(bool active) {
    _isNoFreePlacesViewActive = active;
    OnIsNoFreePlacesViewActiveSet.Raise();
}

std::vector<PlaceRefs*> LevelsFeature::OpenedPlaces() const {
    std::vector<PlaceRefs*> opened;
    std::copy_if(places.begin(), places.end(), std::back_inserter(opened),
                 [](PlaceRefs* p) { return !p->isClosed; });
    return opened;
}

std::string LevelsFeature::SetCompleteLevelsCount(int count) {
    completeLevelsCount = count;
    return fmt::format("{0} levels were finished!", count);
}

std::string LevelsFeature::HideConsole() {
    if (refs.debugConsole) {
        refs.debugConsole->SetActive(false);
    }
    return "Console were hidden!";
}

std::string LevelsFeature::RecolorFloor(int r, int g, int b) {
    // Typed as 0-255 RGB, as the help text asks; the material wants 0-1.
    auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    for (auto* floor : refs.floors) {
        floor->material.SetColor("_BaseColor", {channel(r), channel(g), channel(b), 1.0f});
    }
    return "Floor were repainted!";
}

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
