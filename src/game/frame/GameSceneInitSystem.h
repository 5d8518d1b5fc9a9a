#pragma once

#include "engine/core/Component.h"

namespace game::levels {
class LevelsFeature;
}
namespace game::purchases {
class PurchasesFeature;
}
namespace game::services {
class AudioFeature;
}
namespace game::analytics {
class AnalyticsFeature;
}

namespace game {

class SaveAndLoadDataFeature;

// The start-up of the game scene. Created before any other component is enabled, it loads the stored
// record; on the first frame it starts the subsystems in their fixed order.
class GameSceneInitSystem : public engine::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    levels::LevelsFeature* _levels = nullptr;
    SaveAndLoadDataFeature* _saveAndLoadData = nullptr;
    purchases::PurchasesFeature* _purchases = nullptr;
    services::AudioFeature* _audio = nullptr;
    analytics::AnalyticsFeature* _analytics = nullptr;
};

}  // namespace game
