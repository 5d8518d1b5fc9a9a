/*
 * Writes a snapshot of the items through a FieldVisitor: the counts, the selection and the catch
 * flag first, then one object for each item in list order. It only reads state. A missing model,
 * place or selection is written as a fixed value and not left out, so the entries all carry the
 * same fields.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/board/ItemModelRefs.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/PlaceRefs.h"

namespace game::items {
namespace {

void DescribeItem(engine::FieldVisitor& visitor, const ItemRefs& item) {
    visitor.Int("id", item.itemId);
    visitor.Int("group", item.groupId);
    visitor.String("model", item.model ? item.model->gameObject().Name() : "");
    visitor.String("state", ToString(item.state));
    // -1 marks an item that holds no place.
    visitor.Int("place", item.place ? item.place->placeId : -1);
    visitor.Bool("usedByOpponent", item.usedByOpponent);
    visitor.Bool("usedByHint", item.usedByHint);
    visitor.Bool("active", item.gameObject().ActiveInHierarchy());
    visitor.Vec3("position", item.transform().Position());
}

}  // namespace

void ItemsFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("items", [&] {
        visitor.Int("count", static_cast<int64_t>(items.size()));
        visitor.Int("matchedItemsCount", MatchedItemsCount());
        // -1 means that nothing is selected.
        visitor.Int("selectedItem", selectedItem ? selectedItem->itemId : -1);
        visitor.Bool("catchDisabled", catchDisabled);
        visitor.List("list", [&] {
            for (const ItemRefs* item : items) {
                visitor.Object({}, [&] { DescribeItem(visitor, *item); });
            }
        });
    });
}

}  // namespace game::items
