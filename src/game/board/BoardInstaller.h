#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"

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

// What the board is built from: its settings, its scenery, the UI it binds its refs in, and its part
// of the stored record with the store's call to write into it and the request to write the record.
struct BoardInstall {
    const LevelsSettings& levels;
    const items::ItemsSettings& items;
    const SceneLayout& layout;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<BoardStoredFields> record;
};

// Installs the board, the level flow at the bottom of the game: the scenery (camera, light, box,
// tray and places), the refs it binds in the game's UI (shade, extra place button, tray-full offer,
// debug console, the level complete and level failed views, the confetti), the hubs LevelsFeature
// and ItemsFeature, the result views' hubs (each handles OnLevelStateSet and its buttons; they come
// before the logics, so a view opens on a level's end before anything reacts to it), and the logics,
// in the order their handlers run:
//   LevelsSaveLoadDataLogic  prepareDataForSaving (copies the board's fields into the record);
//                            OnLevelStateSet, OnAdditionalPlaceOpened, OnLastMatchedItemsSet (asks
//                            for a save)
//   LevelsGenerationLogic    OnLevelStateSet (fills the box), OnLastMatchedItemsSet, OnItemStateSet
//   LevelsBaseLogic          OnPreInit, OnMatchPointCounted (completion), OnItemsSet (the extra
//                            place closed, its button shown)
//   ItemsMovementLogic       OnBeforeSelectedItemSet, OnItemStateSet, OnLastMatchedItemsSet
//   ItemsMatchLogic          OnLastMatchedItemsSet
//   BoxEnlargeLogic          OnLevelStateSet
//   LostItemsLogic           (each frame)
//   PlaceLookLogic           (each frame: a closed place with no button on it looks locked)
// The board includes no other subsystem: what it needs to know from those built on it, it asks
// through its hubs' requests (OnIsOutOfLives, OnIsTutorialActive, OnIsWaitingForContinue,
// OnGetTourneysCountPlayed, OnGetStarsEnabled), and they drive it through its hubs' setters (the
// extra place's ad, the tray-full offer's view). The board is generated before anything that
// inspects it on a level start. Runs after the frame: the record is loaded and the game's UI is
// built. A missing ref throws engine::DataError naming it.
class BoardInstaller {
public:
    static constexpr std::string_view kName = "board";
    static constexpr std::array<std::string_view, 1> kRunsAfter{"frame"};

    static void Install(engine::Scene& scene, const BoardInstall& in);
};

}  // namespace game::levels
