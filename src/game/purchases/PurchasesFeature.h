#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::purchases {

// The hub of in-app purchases. OnInit is raised by the start-up to start the store service.
class PurchasesFeature : public engine::Component {
public:
    engine::Event<> OnInit;
};

}  // namespace game::purchases
