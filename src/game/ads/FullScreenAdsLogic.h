#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/AdLoadRetry.h"
#include "game/ads/EnumAdType.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class AdService;
class FieldVisitor;
}  // namespace engine

namespace game::ads {

class AdsFeature;

// What the interstitial and the rewarded adapter share: keeping one ad of their type loaded (loading
// starts at the service's initialised callback; one load in flight; failed loads retried in real
// time, so a retry runs while the game stands still), showing it on the hub's OnShow for their type,
// clicks, and the end of an ad (the cooldown clock, the hub's _paused, the next load). Callbacks for
// another unit are ignored; callbacks that fit no ad of ours (a second close, a display of an ad
// never shown) are logged and dropped. A disabled adapter hears nothing more of its ad (a relaunch
// restarts the network and drops its close), so disabling it ends the ad it shows, raising nothing.
class FullScreenAdsLogic : public engine::Component {
public:
    // The adapter's part of the hub's dump: its loading and the ad it shows.
    virtual void DescribeState(engine::FieldVisitor& visitor) const;
    const AdLoadRetry& Loading() const { return _loading; }

protected:
    enum class Phase { None = 0, Requested = 1, Displayed = 2, Closing = 3 };

    explicit FullScreenAdsLogic(EnumAdType type) : _type(type) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The service calls of this type.
    virtual void SubscribeService(engine::AdService& service) = 0;
    virtual void ServiceLoad(const std::string& unitId) = 0;
    virtual void ServiceShow(const std::string& unitId, const std::string& placement) = 0;
    virtual void BeforeShow() {}
    virtual void AfterDisplayed() {}
    virtual void AfterDisplayFailed() {}

    // Handlers of the service callbacks of this type.
    void HandleLoaded(const std::string& unitId);
    void HandleLoadFailed(const std::string& unitId, int error);
    void HandleDisplayed(const std::string& unitId);
    void HandleDisplayFailed(const std::string& unitId, int error);
    void HandleClicked(const std::string& unitId);

    // The callback is for our unit and an ad of ours is in one of these phases; else logged, false.
    bool Expect(const std::string& unitId, const char* callback, std::initializer_list<Phase> phases) const;
    bool IsOurUnit(const std::string& unitId) const;
    // The ad has ended: the cooldown clock (unless already set at its close), the hub's _paused, the
    // phase.
    void EndAd(bool updateClock = true);
    void Load();

    const char* TypeName() const { return ToString(_type); }

    EnumAdType _type;
    AdsFeature* _ads = nullptr;
    engine::AdService* _service = nullptr;
    AdLoadRetry _loading{1.0f, 1.0f};
    Phase _phase = Phase::None;
    // Counts the ads shown, so a wait started for one ad never acts on a later one.
    int _shownCount = 0;
    // The network's number of the ad now on screen or closing, learnt when it displays; 0 before
    // (or from a network that does not number its showings).
    int64_t _showing = 0;
    std::vector<engine::Subscription> _subscriptions;

private:
    void OnShow();
};

}  // namespace game::ads
