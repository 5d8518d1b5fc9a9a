/*
 * Keeps the vibration flag and offers a console command that raises the same event as the settings
 * view, so both switches take one path through VibrationsLogic.
 */
#include "game/services/VibrationsFeature.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"

namespace game::services {
namespace {

constexpr const char* kConsoleWord = "vibrations";

}  // namespace

void VibrationsFeature::OnEnable() {
    if (auto* console = scene().runtime().console) {
        console->Register(kConsoleWord, 0, "Switches vibration on or off, as the settings view does.",
                          [this](const std::vector<int>&) { return Switch(); });
    }
}

void VibrationsFeature::OnDisable() {
    if (auto* console = scene().runtime().console) {
        console->Unregister(kConsoleWord);
    }
}

// Raises even when the value is unchanged; listeners must not take it as proof of a change.
void VibrationsFeature::SetVibrationsDisabled(bool disabled) {
    isVibrationsDisabled = disabled;
    OnIsVibrationsDisabledSet.Raise();
}

std::string VibrationsFeature::Switch() {
    OnSwitchVibrations.Raise();
    // Read after the raise, because the flag is flipped by the event's handler.
    return isVibrationsDisabled ? "Vibrations off" : "Vibrations on";
}

}  // namespace game::services
