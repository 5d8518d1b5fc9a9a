#pragma once

namespace game {

// One group of the unfinished level: how many copies are still unmatched, its group and its model.
struct ItemPairLocalData {
    int copies = 0;
    int groupId = 0;
    int modelId = 0;

    ItemPairLocalData() = default;
    ItemPairLocalData(int modelId_, int groupId_, int copies_)
        : copies(copies_), groupId(groupId_), modelId(modelId_) {}

    bool operator==(const ItemPairLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("copies", copies);
        v("groupId", groupId);
        v("modelId", modelId);
    }
};

}  // namespace game
