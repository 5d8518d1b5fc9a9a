#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::wallet {

// The hub of lives. Its request to take one life is raised by the level flow; the lives logic
// answers it.
class LivesFeature : public engine::Component {
public:
    engine::Event<> OnPayLife;
};

}  // namespace game::wallet
