#pragma once

#include "engine/core/Event.h"
#include "game/ads/EnumAdPlacementType.h"

#include <functional>
#include <vector>

namespace game::ads {

class AdsFeature;

// One offer's rewarded ad. The ads raise OnWatched for whichever ad closed, so an offer cannot tell
// its own reward from another placement's by the event alone, nor from a reward that arrives after
// its offer was closed. The offer's request flag settles both: it is set only when this offer's
// request passes the gate (the gate's OnTriggered inside TryShowAd) and cleared on the reward, on
// an unrewarded close, on a failed display and when the offer closes. A reward pays only while the
// flag is set, and pays once.
class OfferAd {
public:
    OfferAd(AdsFeature& ads, EnumAdPlacementType placement);

    // The ad could be shown now: loaded and allowed by the gate.
    bool Ready() const;
    // Asks for the ad through the gate; true when it passed and the ad is now showing.
    bool Request();
    // This offer's ad is on screen and has not ended yet; its other buttons take no click meanwhile.
    bool Waiting() const { return _requested; }
    // The offer closed: a reward still to come for its ad is dropped.
    void Forget() { _requested = false; }

    // The ad of this offer was watched to the end.
    engine::Event<> OnRewarded;
    // The ad of this offer ended without a reward (closed early or failed to display).
    engine::Event<> OnEnded;

private:
    AdsFeature& _ads;
    EnumAdPlacementType _placement;
    bool _requesting = false;
    bool _requested = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::ads
