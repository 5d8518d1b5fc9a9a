#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::ads {

class AdsFeature;

// The banner adapter: creates the banner in the strip at the bottom of the screen once the service
// has initialised, and shows it only while a level runs, the store has initialised in this run and
// the no-ads product is not bought.
class BannerAdsLogic : public engine::Component {
public:
    bool Loaded() const { return _loaded; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateBanner();
    void HandleLoaded(const std::string& unitId);
    void HandleLoadFailed(const std::string& unitId, int error);
    void Decide();
    bool LevelRunning() const;

    AdsFeature* _ads = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    bool _loaded = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::ads
