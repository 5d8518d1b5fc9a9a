#pragma once

#include "game/ads/FullScreenAdsLogic.h"

#include <string>

namespace engine {
struct AdReward;
}

namespace game::ads {

// The rewarded adapter. A reward counts only for the ad that earned it: the network numbers its
// showings, and a reward pays the ad now on screen, or the one just closed, only when it carries
// that ad's number. Networks report the reward before or after the close; a close after the ad was
// watched to its end (or one the network says nothing about) waits up to rewardGraceSeconds of real
// time for it, and a close before the end pays nothing and ends the ad at once. A stray reward
// (late, doubled, for another showing, for an ad not yet displayed, or after a relaunch) pays nothing
// and is logged in one line. Each shown ad raises OnWatched once, with whether its reward came.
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
    void HandleReward(const std::string& unitId, const engine::AdReward& reward);
    // Why a reward does not belong to the ad now on screen or closing; empty when it does.
    std::string StrayReason(const engine::AdReward& reward) const;
    void HandleHidden(const std::string& unitId);
    void Finish(bool watched);

    // The network reported the reward of the ad now on screen (or just closed), the one numbered
    // _showing.
    bool _giveReward = false;
};

}  // namespace game::ads
