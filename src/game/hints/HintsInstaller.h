#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/hints/HintsStoredFields.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::hints {

struct HintsSettings;

// What the hints are built from: their settings, the UI they bind the hint button and the offer in,
// and their part of the stored record.
struct HintsInstall {
    const HintsSettings& settings;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<HintsStoredFields> record;
};

// Installs the hints: the hub HintsFeature (it answers the console's "hints" while enabled) with the
// refs of the hint button and of the get-more-hints offer, and the logics, in the order their
// handlers run:
//   HintsSaveAndLoadLogic   prepareDataForSaving; OnHintsCountSet (asks for a save)
//   HintsLogic              LevelsFeature.OnInit (the first launch's hints), OnLevelStateSet (the
//                           level's counter), the hint button; each frame: the cooldown
//   HintsAtLevelViewLogic   OnLevelStateSet, OnVisibleHintsCountSet, OnHintsCountSet,
//                           OnLastMatchedItemsSet, OnItemsSet, OnItemsSortedAtPlaces,
//                           OnAdditionalPlaceOpened; each frame: the shake
//   GetMoreHintsViewLogic   OnIsGetMoreHintsViewActiveSet, OnLevelStateSet, its buttons, the ads'
//                           OnLoaded and the offer's own rewarded ad, the hints that fly to the
//                           hint button (OnStuffCollected); it answers whether the offer is open
//                           for TimerFeature and CoinsFeature
// Runs after the board (it reads the tray and sets items Placed), the wallet (the offer pays in
// coins), the ads (the offer's ad) and the clock (the countdown holds while the offer is open). A
// missing ref throws engine::DataError naming it.
class HintsInstaller {
public:
    static constexpr std::string_view kName = "hints";
    static constexpr std::array<std::string_view, 4> kRunsAfter{"board", "wallet", "ads", "clock"};

    static void Install(engine::Scene& scene, const HintsInstall& in);
};

}  // namespace game::hints
