#pragma once

#include "game/ads/FullScreenAdsLogic.h"

namespace game::ads {

// The interstitial adapter: the game stands still (time scale 0) from the ad's displayed callback to
// its close or its failure to display, or until the adapter is disabled (a relaunch during the ad);
// a close counts as watched.
class InterstitialAdsLogic : public FullScreenAdsLogic {
public:
    InterstitialAdsLogic() : FullScreenAdsLogic(EnumAdType::Interstitial) {}

protected:
    void OnDisable() override;
    void SubscribeService(engine::AdService& service) override;
    void ServiceLoad(const std::string& unitId) override;
    void ServiceShow(const std::string& unitId, const std::string& placement) override;
    void AfterDisplayed() override;
    void AfterDisplayFailed() override;

private:
    // The name this adapter holds the game's time under while its ad is on screen.
    static constexpr const char* kTimeHolder = "interstitial";

    void HandleHidden(const std::string& unitId);
};

}  // namespace game::ads
