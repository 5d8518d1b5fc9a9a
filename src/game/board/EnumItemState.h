#pragma once

namespace game::items {

// None: lying in the box; Placed: in the tray or on its way there; Matched: matched and gone.
// Dragged is assigned by nothing on the board; there are no values 2 and 3.
enum class EnumItemState { None = 0, Dragged = 1, Placed = 4, Matched = 5 };

const char* ToString(EnumItemState state);

}  // namespace game::items
