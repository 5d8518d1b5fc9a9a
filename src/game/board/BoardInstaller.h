#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/board/NoFreePlacesLink.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}
namespace game {
struct SceneLayout;
}
namespace game::items {
struct ItemsSettings;
}

namespace game::levels {

struct BoardStoredFields;
struct LevelsSettings;

// What the board is built from: its settings, its scenery, the UI it binds its refs in, its part of
// the stored record with the store's call to write into it and the request to write the record, the
// decline delay its tray-full offer shares with the stars, and that offer's reads of the wallet.
struct BoardInstall {
    const LevelsSettings& levels;
    const items::ItemsSettings& items;
    const SceneLayout& layout;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<BoardStoredFields> record;
    float noThanksTextAppearDelay;  // real seconds; the claim-stars roulette shares it
    NoFreePlacesLink noFreePlaces;
};

// Installs the board: the scenery (camera, light, box, tray and places), the refs it
// binds in the game's UI (shade, extra place button, tray-full offer, debug console, the level
// complete and level failed views, the confetti), the hubs LevelsFeature and ItemsFeature, the result views'
// hubs (each handles OnLevelStateSet and its buttons; they come before the logics, so a view opens on a
// level's end before anything reacts to it), and the logics, in the order their handlers run:
//   LevelsSaveLoadDataLogic  prepareDataForSaving (copies the board's fields into the record);
//                            OnLevelStateSet, OnAdditionalPlaceOpened, OnLastMatchedItemsSet (asks
//                            for a save)
//   LevelsGenerationLogic    OnLevelStateSet (fills the box), OnLastMatchedItemsSet, OnItemStateSet
//   LevelsBaseLogic          OnPreInit, OnMatchPointCounted (completion), OnItemsSet, the extra place
//                            button, AdsFeature.OnLoaded and OnWatched
//   ItemsMovementLogic       OnBeforeSelectedItemSet, OnItemStateSet, OnLastMatchedItemsSet
//   ItemsMatchLogic          OnLastMatchedItemsSet
//   BoxEnlargeLogic          OnLevelStateSet
//   LostItemsLogic           (each frame)
//   PlaceLookLogic           (each frame: a closed place with no button on it looks locked)
//   NoFreePlacesViewLogic    OnItemStateSet, OnItemsSet (after the extra place is set), its three
//                            buttons, AdsFeature.OnLoaded and its offer ad's end; each
//                            frame while shown (the no-thanks fade, the ad button)
// The board is generated before anything that inspects it on a level start. Runs after the frame:
// the record is loaded and the game's UI is built. A missing ref throws engine::DataError naming it.
class BoardInstaller {
public:
    static constexpr std::string_view kName = "board";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"frame"};

    static void Install(engine::Scene& scene, const BoardInstall& in);
};

}  // namespace game::levels
