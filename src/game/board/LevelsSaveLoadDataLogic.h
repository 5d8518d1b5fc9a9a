#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game {
class SaveAndLoadDataFeature;
}

namespace game::levels {

class LevelsFeature;

// Copies the level hub's lasting fields between the hub and the stored record. The two level lists
// are not copied but shared, so the record always holds the level as it is being played.
class LevelsSaveLoadDataLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    LevelsFeature* _levels = nullptr;
    SaveAndLoadDataFeature* _store = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
