#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/ads/OfferAd.h"

#include <memory>
#include <vector>

namespace game::ads {
class AdsFeature;
}

namespace game::clock {
class TimerFeature;
}

namespace game::items {
class ItemsFeature;
}

namespace game::levels {
class LevelsFeature;
}

namespace game::collect {
class CollectStuffEffectFeature;
}
namespace game::wallet {
class CoinsFeature;
}

namespace game::hints {

class HintsFeature;

// The get-more-hints offer: hints for a rewarded ad or for coins. Open, it shows over its own shade
// and blocks taps on the board; in a classic level it also holds game time (under "getMoreHints"),
// while in a tourney level the opponent plays on behind it. It closes on its close button, a reward,
// a purchase, and when the level stops running; a close releases the time only if this offer holds
// it. Short of coins, a classic level goes back to the lobby, on its shop page, and a tourney
// level leaves the offer as it is. It answers whether it is open for the level clock (the countdown
// holds) and the level's coin counter. Hints flown to the hint button raise its shown count as they
// land.
class GetMoreHintsViewLogic : public engine::Component, public engine::Describable {
public:
    // "hubs"/"hints"/"getMoreHintsView": whether an ad of the offer is awaited and the time is held.
    void Describe(engine::FieldVisitor& visitor) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOrHide();
    void Show();
    void Hide();
    void Refresh();
    void Close();
    void WatchAd();
    void OnAdRewarded();
    void BuyForCoins();
    void CloseWhenLevelStops();
    bool Open() const;

    HintsFeature* _hints = nullptr;
    items::ItemsFeature* _items = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    wallet::CoinsFeature* _coins = nullptr;
    ads::AdsFeature* _ads = nullptr;
    clock::TimerFeature* _timer = nullptr;
    collect::CollectStuffEffectFeature* _collect = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    bool _isWatchingAd = false;
    bool _holdsTime = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::hints
