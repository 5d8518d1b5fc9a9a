#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what is drawn below its object to its rect; the pointer cannot hit clipped parts either.
// (A scroll view's viewport carries one.)
class RectMask : public Component {};

}  // namespace engine
