#pragma once

namespace game {

enum class EnumChest { None = 0, Stars = 1, Levels = 2 };

// The values a stored record may hold; any other integer reads as the field's default.
constexpr bool IsStoredValue(EnumChest chest) {
    return chest == EnumChest::None || chest == EnumChest::Stars || chest == EnumChest::Levels;
}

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
