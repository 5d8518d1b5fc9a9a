#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/board/EnumLevelState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace game::items {
class ItemsFeature;
class ItemRefs;
}  // namespace game::items
namespace game::levels {
class LevelsFeature;
}
namespace game::ads {
class AdsFeature;
class OfferAd;
}  // namespace game::ads

namespace game::wallet {

class CoinsFeature;

// The tray-full offer. When a placement (or a level start) leaves the tray with no free place and no
// match on its way, it stops the game after a short delay and offers to send the tray's items back
// into the box, for a rewarded ad or for coins; declining fails the level. Its view, its open flag
// and its settings are the level hub's; it pays with the wallet's coins and sends a buyer short of
// them to the shop.
//
// A pending show goes ahead only while the level runs, the tray is still full and the level does not
// wait for the time-is-up offer's answer; a change of the level state or the offer's close drops it,
// and a show while the offer is up does nothing, so one full tray is never offered (or paid for)
// twice. A change of the level state that the offer did not make closes it.
class NoFreePlacesViewLogic : public engine::Component {
public:
    // Real seconds the no-thanks label takes to fade in once its delay has passed.
    static constexpr float kNoThanksFadeSeconds = 0.3f;

    // noThanksTextAppearDelay: real seconds before the no-thanks label starts to fade in.
    // requestSave: asks for a record write once the tray is cleared.
    NoFreePlacesViewLogic(float noThanksTextAppearDelay, engine::Event<>& requestSave);
    ~NoFreePlacesViewLogic() override;

    // Free places exist: an opened place is empty, or some group has exactly three items in the tray
    // (their match is on its way and will clear room). Every Placed item counts, whoever put it
    // there; a group of four or more clears nothing by itself.
    static bool FreePlacesExist(const std::vector<items::ItemRefs*>& items, size_t openedPlaces);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool FreePlacesExistNow() const;
    void OnItemPlaced(items::ItemRefs* item);
    void OnLevelStarted();
    void OnLevelStateSet();
    void ShowAfter(float gameSeconds);
    bool MayShow() const;
    void Show();
    void Hide();
    void FadeInNoThanks();
    void RefreshAdButton();

    void OnAdClicked();
    void OnCoinsClicked();
    void OnNoThanksClicked();
    void ContinuePlaying();
    // The offer's own answer changes the level state; it closes the offer itself, in its own order.
    void SetLevelState(levels::EnumLevelState state);

    float _noThanksTextAppearDelay;
    engine::Event<>& _requestSave;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    ads::AdsFeature* _ads = nullptr;
    CoinsFeature* _coins = nullptr;
    std::unique_ptr<ads::OfferAd> _ad;
    // Bumped by every new board and every close; a pending show made under another value is stale.
    int _pendingShows = 0;
    double _shownAtRealTime = 0.0;
    double _nextAdRefreshAt = 0.0;
    bool _noThanksFadedIn = false;
    bool _answering = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
