#pragma once

#include "game/ads/FullScreenAdsLogic.h"

namespace engine {
struct AdReward;
}

namespace game::ads {

// The rewarded adapter. Networks report the reward before or after the close; a close without it
// waits up to rewardGraceSeconds of real time for it, so a late reward still pays this ad and never a
// later one. Each shown ad raises OnWatched once, with whether its reward came.
class RewardedAdsLogic : public FullScreenAdsLogic {
public:
    RewardedAdsLogic() : FullScreenAdsLogic(EnumAdType::Rewarded) {}

    void DescribeState(engine::FieldVisitor& visitor) const override;
    bool GiveReward() const { return _giveReward; }

protected:
    void SubscribeService(engine::AdService& service) override;
    void ServiceLoad(const std::string& unitId) override;
    void ServiceShow(const std::string& unitId, const std::string& placement) override;
    void BeforeShow() override { _giveReward = false; }

private:
    void HandleReward(const std::string& unitId);
    void HandleHidden(const std::string& unitId);
    void Finish();

    // The network reported the reward of the ad now on screen (or just closed).
    bool _giveReward = false;
};

}  // namespace game::ads
