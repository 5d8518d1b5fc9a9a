#pragma once

#include "engine/core/FieldVisitor.h"

namespace engine {

// State that describes itself to a visitor, so dumps, state files and observers read every hub,
// logic or service the same way and a new one shows in them with no code of theirs. A component
// that is Describable is found in its scene; each names its own top-level sections ("level",
// "tray"); the hubs beside the board's go under "hubs", one object each.
class Describable {
public:
    virtual ~Describable() = default;

    // Lists the current state, private fields included where a reader needs them. Changes nothing.
    virtual void Describe(FieldVisitor& visitor) const = 0;
};

}  // namespace engine
