/*
 * Holds a player's level and experience, and lists both by key for a visitor to read or write.
 */
#pragma once

namespace game {

struct PlayerLevelLocalData {
    float experience = 0.0f;
    int level = 0;

    bool operator==(const PlayerLevelLocalData&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("experience", experience);
        v("level", level);
    }
};

}  // namespace game
