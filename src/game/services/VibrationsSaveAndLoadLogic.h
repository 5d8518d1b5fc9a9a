#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/services/ServicesStoredFields.h"

#include <vector>

namespace game::services {

class VibrationsFeature;

// Copies isVibrationsDisabled between the hub and the record: from the record when enabled, into it
// on prepareDataForSaving and when disabled. A switch asks for a save, so the choice is written at
// the end of the frame it was made in.
class VibrationsSaveAndLoadLogic : public engine::Component {
public:
    explicit VibrationsSaveAndLoadLogic(engine::RecordPart<ServicesStoredFields> record) : _record(record) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyToRecord();

    VibrationsFeature* _vibrations = nullptr;
    engine::RecordPart<ServicesStoredFields> _record;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::services
