#pragma once

#include "engine/core/Component.h"

namespace game::ads {

class AdsFeature;

// Starts the ad service when the game scene starts: its key (never logged), its initialisation, and
// the mediation debugger when the settings ask for it.
class AdsInitLogic : public engine::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    AdsFeature* _ads = nullptr;
};

}  // namespace game::ads
