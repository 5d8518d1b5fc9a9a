#pragma once

namespace game {

enum class EnumChest { None = 0, Stars = 1, Levels = 2 };

// Progress of one chest.
struct ChestLocalData {
    EnumChest chest = EnumChest::None;
    int progress = 0;

    bool operator==(const ChestLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("chest", chest);
        v("progress", progress);
    }
};

}  // namespace game
