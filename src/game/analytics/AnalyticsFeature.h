#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::analytics {

// The hub of analytics.
class AnalyticsFeature : public engine::Component {
public:
    engine::Event<> OnInit;
    // Raises OnInit (once, at start-up).
    void Init() { OnInit.Raise(); }
};

}  // namespace game::analytics
