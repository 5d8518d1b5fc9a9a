/*
 * Writes the level hub's state through a field visitor as three sections: the level's state and
 * counters, the tray, and the tray-full offer's widgets. The hub's method emits the first two
 * itself and hands the third to file-local helpers, which turn each button or label into a small
 * nested object. Everything is read at the moment of the call, and nothing in the hub is changed.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/View.h"
#include "game/board/ItemRefs.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"

namespace game::levels {
namespace {

// A null button still yields both fields, as false, so the set of fields stays the same whether or
// not the view is wired up.
void DescribeButton(engine::FieldVisitor& visitor, std::string_view name, const engine::Button* button) {
    visitor.Object(name, [&] {
        visitor.Bool("active", button && button->gameObject().ActiveInHierarchy());
        visitor.Bool("interactable", button && button->interactable);
    });
}

// A null label reads as empty text with alpha 0, the same as a label that has no text and is fully
// transparent.
void DescribeLabel(engine::FieldVisitor& visitor, std::string_view name, const engine::Label* label) {
    visitor.Object(name, [&] {
        visitor.String("text", label ? label->text : "");
        visitor.Float("alpha", label ? label->Alpha() : 0.0);
    });
}

void DescribeNoFreePlacesView(engine::FieldVisitor& visitor, const NoFreePlacesViewRefs& view) {
    visitor.Object("noFreePlacesView", [&] {
        visitor.Bool("shown", view.view && view.view->IsShown());
        DescribeButton(visitor, "continueForAdBtn", view.continueForAdBtn);
        DescribeButton(visitor, "continueForCoinsBtn", view.continueForCoinsBtn);
        DescribeButton(visitor, "noThanksBtn", view.noThanksBtn);
        DescribeLabel(visitor, "noThanksText", view.noThanksText);
        DescribeLabel(visitor, "priceText", view.priceText);
    });
}

}  // namespace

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
        visitor.Bool("tourneyAdditionalPlaceOpened", tourneyAdditionalPlaceOpened);
        visitor.Bool("isNoFreePlacesViewActive", _isNoFreePlacesViewActive);
        // Counted from the places at each call rather than stored, so it follows the tray when the
        // extra place opens.
        visitor.Int("capacity", static_cast<int64_t>(OpenedPlaces().size()));
    });
    visitor.List("tray", [&] {
        for (const PlaceRefs* place : places) {
            visitor.Object({}, [&] {
                visitor.Int("place", place->placeId);
                visitor.Bool("closed", place->isClosed);
                // Generated item and group ids start at 0, so -1 marks an empty place without
                // clashing with a real id.
                visitor.Int("item", place->item ? place->item->itemId : -1);
                visitor.Int("group", place->item ? place->item->groupId : -1);
            });
        }
    });
    DescribeNoFreePlacesView(visitor, noFreePlacesView);
}

}  // namespace game::levels
