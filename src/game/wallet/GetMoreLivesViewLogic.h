#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <vector>

namespace game::ads {
class AdsFeature;
class OfferAd;
}  // namespace game::ads
namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::levels {
class LevelCompleteViewFeature;
class LevelFailedViewFeature;
class LevelsFeature;
}  // namespace game::levels

namespace game::wallet {

class CoinsFeature;
class LivesFeature;

// The get-more-lives offer: livesFroAd lives for a rewarded ad, or livesForPurchase lives for
// livesCost coins. It opens on a tap on the lives counter (never with unlimited lives) and when a
// level would start without a life (the result views' next level and restart; the lobby and the
// pause, built on the wallet, open it themselves), over the board's shade; the time runs on under it. Its
// labels show the lives held and the time to the next one and tick with the lives clock, which also re-asks
// every real second whether the ad can show (no event tells when a cooldown ends). A purchase is paid only
// from coins both shown and held; short of them the player goes to the lobby's shop page and the
// offer closes. The ad pays only while the offer is open and its own request is pending, and pays
// once; meanwhile the other buttons take no click. The lives are granted at once; the shown count
// follows as their hearts land on the counter.
class GetMoreLivesViewLogic : public engine::Component {
public:
    GetMoreLivesViewLogic();
    ~GetMoreLivesViewLogic() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SubscribeButtons();
    void Open();
    void Show();
    void Hide();
    void Refresh();
    void WatchAd();
    void BuyForCoins();
    void Grant(int lives);
    void SendToShop();
    void OnLevelStateSet();

    LivesFeature* _lives = nullptr;
    CoinsFeature* _coins = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    levels::LevelCompleteViewFeature* _completeView = nullptr;
    levels::LevelFailedViewFeature* _failedView = nullptr;
    ads::AdsFeature* _ads = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
