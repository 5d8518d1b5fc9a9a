#pragma once

#include "engine/store/RecordPart.h"
#include "game/services/ServicesStoredFields.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::services {

struct ConsentSettings;

// What the device services are built from: their part of the stored record, the consent view's
// settings and the UI file its refs are bound in.
struct ServicesInstall {
    engine::RecordPart<ServicesStoredFields> record;
    const ConsentSettings& consent;
    const std::string& uiFile;
};

// Installs the device services: the hubs AudioFeature, VibrationsFeature (it answers the console's
// "vibrations" while enabled) and GdprFeature (the consent view: the ad service's OnInitialized, its
// own two buttons), and the logics, in the order their handlers run:
//   VibrationsSaveAndLoadLogic  prepareDataForSaving; OnIsVibrationsDisabledSet (asks for a save)
//   VibrationsLogic             OnItemStateSet, OnLastMatchedItemsSet, OnChestExploded,
//                               PlayerLevelFeature.OnPlayerExperienceBarFilled, OnSwitchVibrations
// Runs after the board and the progression, whose item, chest and badge events the vibrations
// answer. A missing ref throws engine::DataError naming it.
class ServicesInstaller {
public:
    static constexpr std::string_view kName = "services";
    static constexpr std::array<std::string_view, 2> kRunsAfter{"board", "progression"};

    static void Install(engine::Scene& scene, const ServicesInstall& in);
};

}  // namespace game::services
