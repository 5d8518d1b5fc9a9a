#pragma once

#include "engine/store/RecordPart.h"
#include "game/services/ServicesStoredFields.h"

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::services {

// What the device services are built from: their part of the stored record.
struct ServicesInstall {
    engine::RecordPart<ServicesStoredFields> record;
};

// Installs the device services: the hubs AudioFeature and VibrationsFeature (it answers the
// console's "vibrations" while enabled), and the logics, in the order their handlers run:
//   VibrationsSaveAndLoadLogic  prepareDataForSaving; OnIsVibrationsDisabledSet (asks for a save)
//   VibrationsLogic             OnItemStateSet, OnLastMatchedItemsSet, OnSwitchVibrations
// Runs after the board, whose item events the vibrations answer.
class ServicesInstaller {
public:
    static constexpr std::string_view kName = "services";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"board"};

    static void Install(engine::Scene& scene, const ServicesInstall& in);
};

}  // namespace game::services
