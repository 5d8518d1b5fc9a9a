/*
 * Turns the board's enum values into text, and a tag's name back into its tag. The two state enums
 * have gaps in their numbers and go through switches. The tags run from 0 without a gap, so one
 * table indexed by value serves both directions. A number that matches no enumerator gives "?",
 * never a null pointer.
 */
#include "game/board/EnumItemState.h"
#include "game/board/EnumItemTag.h"
#include "game/board/EnumLevelState.h"

#include <array>

namespace game {

namespace levels {

const char* ToString(EnumLevelState state) {
    switch (state) {
        case EnumLevelState::None:
            return "None";
        case EnumLevelState::Lobby:
            return "Lobby";
        case EnumLevelState::Running:
            return "Running";
        case EnumLevelState::LevelComplete:
            return "LevelComplete";
        case EnumLevelState::LevelFailed:
            return "LevelFailed";
    }
    // Reached only by a number cast to the enum without an enumerator, such as 3. With no default
    // label above, a compiler can warn when a new state is left out.
    return "?";
}

}  // namespace levels

namespace items {

const char* ToString(EnumItemState state) {
    switch (state) {
        case EnumItemState::None:
            return "None";
        case EnumItemState::Dragged:
            return "Dragged";
        case EnumItemState::Placed:
            return "Placed";
        case EnumItemState::Matched:
            return "Matched";
    }
    return "?";
}

namespace {
// The position is the tag's number: "Bird" stands at index 7, the value of EnumItemTag::Bird. A
// new tag needs its name at the matching position and a larger array size.
constexpr std::array<const char*, 15> kTagNames = {
    "None",         "CartoonFood1",    "Toy",  "Hat",       "CartoonPack1",
    "CartoonPack2", "AnimalHead",      "Bird", "Knife",     "CartoonFood2",
    "Fish",         "AdorableAnimals", "Duck", "SpaceShip", "CuteAnimal",
};
}  // namespace

bool FromName(std::string_view name, EnumItemTag& out) {
    for (size_t i = 0; i < kTagNames.size(); ++i) {
        if (name == kTagNames[i]) {
            out = static_cast<EnumItemTag>(i);
            return true;
        }
    }
    return false;
}

const char* ToString(EnumItemTag tag) {
    // A negative value becomes a huge index here and so fails the range check below.
    const auto i = static_cast<size_t>(tag);
    return i < kTagNames.size() ? kTagNames[i] : "?";
}

}  // namespace items
}  // namespace game
