#pragma once

#include "engine/core/Component.h"

namespace game::lobby {

// The hub of the first-level tutorial.
class TutorialFeature : public engine::Component {
public:
    bool isTutorialActive = false;
};

}  // namespace game::lobby
