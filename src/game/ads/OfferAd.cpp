/*
 * Ties the ads' shared events to a single offer through a flag that only its own Request can
 * raise. Each handler clears the flag before raising its event, so a listener already sees
 * Waiting() false.
 */
#include "game/ads/OfferAd.h"

#include "game/ads/AdsFeature.h"

namespace game::ads {

OfferAd::OfferAd(AdsFeature& ads, EnumAdPlacementType placement) : _ads(ads), _placement(placement) {
    // _requesting is true only during this offer's TryShowAd call, so a trigger for another
    // placement leaves the flag alone.
    _subscriptions.push_back(_ads.OnTriggered.Subscribe([this] {
        if (_requesting) {
            _requested = true;
        }
    }));
    _subscriptions.push_back(_ads.OnDisplayed.Subscribe([this](bool displayed) {
        if (!displayed && std::exchange(_requested, false)) {
            OnEnded.Raise();
        }
    }));
    _subscriptions.push_back(_ads.OnWatched.Subscribe([this](bool watched) {
        if (!std::exchange(_requested, false)) {
            return;
        }
        if (watched) {
            OnRewarded.Raise();
        } else {
            OnEnded.Raise();
        }
    }));
}

bool OfferAd::Ready() const {
    return _ads.AdReady(EnumAdType::Rewarded, _placement);
}

bool OfferAd::Request() {
    if (_requested) {
        return false;
    }
    _requesting = true;
    _ads.TryShowAd(EnumAdType::Rewarded, _placement);
    _requesting = false;
    // Returns the flag, not plain true: a refusal by the gate, or a display failure raised inside
    // the call, gives false.
    return _requested;
}

}  // namespace game::ads
