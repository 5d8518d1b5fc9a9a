#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::services {

// The hub of music and sounds.
class AudioFeature : public engine::Component {
public:
    engine::Event<> OnInit;
    // Raises OnInit (once, at start-up).
    void Init() { OnInit.Raise(); }
};

}  // namespace game::services
