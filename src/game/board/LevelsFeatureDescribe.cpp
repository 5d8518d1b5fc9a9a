/*
 * Reports the hub's state through a field visitor as a level object and a tray list, reading the
 * fields without changing them.
 */
#include "engine/core/FieldVisitor.h"
#include "game/board/ItemRefs.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

namespace game::levels {

void LevelsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("level", [&] {
        visitor.String("state", ToString(state));
        visitor.String("prevState", ToString(prevState));
        visitor.Int("levelId", levelId);
        visitor.Int("levelLoopId", levelLoopId);
        visitor.Int("completeLevelsCount", completeLevelsCount);
        visitor.Int("sessionsCount", sessionsCount);
        visitor.Int("generatedItemsCount", generatedItemsCount);
        visitor.Bool("isLevelContinued", isLevelContinued);
        visitor.Bool("currentLevelVsOpponent", currentLevelVsOpponent);
        visitor.Bool("additionalPlaceOpened", additionalPlaceOpened);
        visitor.Bool("isNoFreePlacesViewActive", _isNoFreePlacesViewActive);
        // Counts the places that are open now, so it grows by one when the extra place opens.
        visitor.Int("capacity", static_cast<int64_t>(OpenedPlaces().size()));
    });
    visitor.List("tray", [&] {
        for (const PlaceRefs* place : places) {
            visitor.Object({}, [&] {
                visitor.Int("place", place->placeId);
                visitor.Bool("closed", place->isClosed);
                // An empty place reports -1 for both ids, which cannot be mistaken for a generated
                // item or group, as their numbering starts at 0.
                visitor.Int("item", place->item ? place->item->itemId : -1);
                visitor.Int("group", place->item ? place->item->groupId : -1);
            });
        }
    });
}

}  // namespace game::levels
