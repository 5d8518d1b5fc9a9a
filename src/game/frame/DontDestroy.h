#pragma once

#include "engine/core/Component.h"

namespace game {

// The keep-alive marker: the program keeps the scene of an object that carries it running (updated
// and drawn on top) beside the scene it switches to, so the object's sequences go on there.
class DontDestroy : public engine::Component {};

}  // namespace game
