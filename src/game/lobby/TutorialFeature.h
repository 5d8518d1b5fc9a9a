#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"

namespace game::lobby {

// The hub of the first-level tutorial.
class TutorialFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"tutorial": whether the tutorial runs.
    void Describe(engine::FieldVisitor& visitor) const override;

    bool isTutorialActive = false;
};

}  // namespace game::lobby
