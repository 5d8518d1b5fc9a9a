#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"

#include <string>

namespace game::services {

// The hub of the vibrations: whether the player switched them off (kept in the record), and the
// switch the settings view raises and the vibrations answer themselves.
class VibrationsFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"vibrations": the flag.
    void Describe(engine::FieldVisitor& visitor) const override;

    bool isVibrationsDisabled = false;

    // The player asks to switch vibration on or off; VibrationsLogic flips the flag.
    engine::Event<> OnSwitchVibrations;
    // isVibrationsDisabled changed.
    engine::Event<> OnIsVibrationsDisabledSet;

    // Assigns and raises OnIsVibrationsDisabledSet.
    void SetVibrationsDisabled(bool disabled);

    // The console command "vibrations": raises OnSwitchVibrations and answers the new state.
    std::string Switch();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game::services
