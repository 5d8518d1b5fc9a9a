/*
 * Writes the lobby hub's state as nested fields for a visitor, reading it live from the hub and
 * its UI refs without changing either.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "game/lobby/LobbyFeature.h"

namespace game::lobby {

void LobbyFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("hubs", [&] {
        visitor.Object("lobby", [&] {
            visitor.String("currentPage", ToString(currentPage));
            visitor.String("prevPage", ToString(prevPage));
            // A null ref is reported as false, 0 or an empty text, here and in the fields below,
            // so the set of fields stays the same whether or not the UI is bound.
            visitor.Bool("shown", lobbyRefs.view && lobbyRefs.view->IsShown());
            visitor.Float("stripX",
                          lobbyRefs.pagesContent ? lobbyRefs.pagesContent->anchoredPosition.x : 0.0);
            visitor.Bool("scrollEnabled", lobbyRefs.pagesScrollRect && lobbyRefs.pagesScrollRect->enabled());
            visitor.String("startLevelText", lobbyRefs.startLevelText ? lobbyRefs.startLevelText->text : "");
        });
    });
}

}  // namespace game::lobby
