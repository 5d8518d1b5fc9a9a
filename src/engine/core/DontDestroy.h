#pragma once

#include "engine/core/Component.h"

namespace engine {

// The keep-alive marker: while a scene holds an object that carries it, a switch to another scene
// keeps that scene running (updated, and drawn on top of the new one), so the object's sequences go
// on there.
class DontDestroy : public Component {};

}  // namespace engine
