#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace game::ads {
class AdsFeature;
class OfferAd;
}  // namespace game::ads
namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}
namespace game::wallet {
class CoinsFeature;
}

namespace game::clock {

class TimerFeature;

// The time-is-up offer. When the countdown of a classic level runs out, the level waits for a
// continuation (stored at once) and the offer opens over the shade with the game's time held and
// the board taking no tap: seconds for a rewarded ad, seconds for coins, or close. Closing fails the
// level (a life); a watched ad or the price buys the seconds and the level goes on from its saved
// board. Too few coins send the player to the lobby's shop with the level still waiting, so the
// resumed level opens the offer again instead of going on for free. One choice per opening; the
// price is the same every time; the count of bought continuations restarts only with a fresh level.
// It answers the coins hub's OnIsTimeIsUpViewActive and asks the level's coin counter to look again
// as the offer opens.
class TimeIsUpViewLogic : public engine::Component {
public:
    TimeIsUpViewLogic();
    ~TimeIsUpViewLogic() override;

    // "+30<size=50>sec": the seconds, the word drawn smaller.
    static std::string RewardText(int seconds);

    static constexpr const char* kTimeHolder = "timeIsUp";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SubscribeButtons();
    void Open();
    void Show();
    void Hide();
    void Redraw();
    void OnItemsSet();

    void OnCloseClicked();
    void OnAdClicked();
    void OnPurchaseClicked();
    void OnAdRewarded();
    // The offer is open and its ad is not on screen: a button may act.
    bool TakesClicks() const;
    // The level waits no more, the offer closes, and the level goes on with the seconds added.
    void Continue(int seconds);
    void SendToShop();
    bool LevelRunning() const;

    TimerFeature* _timer = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    ads::AdsFeature* _ads = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    bool _holdingTime = false;
    // Real time of the next look at whether the ad can be shown: no event tells of a cooldown's end.
    double _nextAdLookAt = 0.0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
