/*
 * Numbers the themes of item models and converts them to and from names; the values double as
 * indices into the name table, so they must run from 0 without gaps.
 */
#pragma once

#include <string_view>

namespace game::items {

// The theme of an item model.
enum class EnumItemTag {
    None = 0,
    CartoonFood1 = 1,
    Toy = 2,
    Hat = 3,
    CartoonPack1 = 4,
    CartoonPack2 = 5,
    AnimalHead = 6,
    Bird = 7,
    Knife = 8,
    CartoonFood2 = 9,
    Fish = 10,
    AdorableAnimals = 11,
    Duck = 12,
    SpaceShip = 13,
    CuteAnimal = 14,
};

// The match is exact, case included; an unknown name returns false and leaves out unchanged.
bool FromName(std::string_view name, EnumItemTag& out);
const char* ToString(EnumItemTag tag);

}  // namespace game::items
