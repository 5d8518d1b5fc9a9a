/*
 * Carries a rewarded ad from the service's callbacks to a single OnWatched result. A reward and a
 * close may come in either order: whichever comes first leaves its mark in _giveReward or _phase,
 * and the second one calls Finish. When no reward follows the close, a timer calls Finish instead.
 * Each service event carries a unit id, which the handlers here check before they touch any state.
 */
#include "game/ads/RewardedAdsLogic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/services/AdService.h"
#include "game/ads/AdsFeature.h"

#include <fmt/format.h>

namespace game::ads {

void RewardedAdsLogic::SubscribeService(engine::AdService& service) {
    _subscriptions.push_back(
        service.OnRewardedLoaded.Subscribe([this](const std::string& id) { HandleLoaded(id); }));
    _subscriptions.push_back(service.OnRewardedLoadFailed.Subscribe(
        [this](const std::string& id, int error) { HandleLoadFailed(id, error); }));
    _subscriptions.push_back(
        service.OnRewardedDisplayed.Subscribe([this](const std::string& id) { HandleDisplayed(id); }));
    _subscriptions.push_back(service.OnRewardedDisplayFailed.Subscribe(
        [this](const std::string& id, int error) { HandleDisplayFailed(id, error); }));
    _subscriptions.push_back(
        service.OnRewardedClicked.Subscribe([this](const std::string& id) { HandleClicked(id); }));
    _subscriptions.push_back(service.OnRewardedReceivedReward.Subscribe(
        [this](const std::string& id, const engine::AdReward& reward) { HandleReward(id, reward); }));
    _subscriptions.push_back(
        service.OnRewardedHidden.Subscribe([this](const std::string& id) { HandleHidden(id); }));
}

void RewardedAdsLogic::ServiceLoad(const std::string& unitId) {
    _service->LoadRewarded(unitId);
}

void RewardedAdsLogic::ServiceShow(const std::string& unitId, const std::string& placement) {
    _service->ShowRewarded(unitId, placement);
}

// While the ad is on screen an accepted reward is only recorded, and HandleHidden pays it at the
// close. In Closing the close has already happened, so the reward ends the wait here.
void RewardedAdsLogic::HandleReward(const std::string& unitId, const engine::AdReward& reward) {
    if (!IsOurUnit(unitId)) {
        return;
    }
    if (const std::string why = StrayReason(reward); !why.empty()) {
        engine::Log::Warning("Ads: Rewarded '{}' rewarded {}: dropped", unitId, why);
        return;
    }
    _giveReward = true;
    if (_phase == Phase::Closing) {
        Finish(true);
    }
}

// Tests the phase first, then the showing number, then a repeat, and the first match names the
// reason. With _showing 5, a reward numbered 4 is stray, while one numbered 5 or 0 passes unless
// _giveReward is already set.
std::string RewardedAdsLogic::StrayReason(const engine::AdReward& reward) const {
    switch (_phase) {
        case Phase::None:
            return "while its ad is None";
        case Phase::Requested:
            return "before its ad was displayed";
        case Phase::Displayed:
        case Phase::Closing:
            break;
    }
    // Either side unnumbered: a network that does not tell, whose reward can only be this ad's.
    if (reward.showing != 0 && _showing != 0 && reward.showing != _showing) {
        return fmt::format("for showing {} while showing {} is {}", reward.showing, _showing,
                           _phase == Phase::Displayed ? "on screen" : "closing");
    }
    if (_giveReward) {
        return "twice";
    }
    return {};
}

// A close is accepted from Requested too, so an ad whose displayed callback never came can still
// end. A second close finds the phase at Closing and is turned away.
void RewardedAdsLogic::HandleHidden(const std::string& unitId) {
    if (!Expect(unitId, "closed", {Phase::Requested, Phase::Displayed})) {
        return;
    }
    _phase = Phase::Closing;
    // The cooldown counts from the close, not from the end of the wait for a late reward.
    _ads->UpdateLastAdTicks(_type);
    const engine::AdInfo info = _service->CurrentAdInfo(unitId);
    // An early ending counts only when the info describes this very showing; a _showing of 0 has
    // nothing to compare, so the ending is taken as it is.
    if (info.ending == engine::AdEnding::ClosedEarly && (info.showing == _showing || _showing == 0)) {
        // Nothing is on its way for an ad left before its end: the offer hears of it at the close.
        if (_giveReward) {
            engine::Log::Warning("Ads: Rewarded '{}' closed before its end after a reward: it pays nothing",
                                 unitId);
        }
        Finish(false);
        return;
    }
    const float grace = _ads->settings.rewardGraceSeconds;
    // With the reward already in, or a grace of zero or less, there is nothing to wait for and the
    // result is settled at once.
    if (_giveReward || grace <= 0.0f) {
        Finish(_giveReward);
        return;
    }
    // The timer may outlive its ad. If the count was 3 at this close and is 4 when the timer
    // fires, another ad has been shown since and must not be ended by it; the phase test covers a
    // wait that is already over.
    const int shown = _shownCount;
    DelayedCall(
        grace,
        [this, shown] {
            if (shown == _shownCount && _phase == Phase::Closing) {
                Finish(false);
            }
        },
        true);
}

// The counters rise and the ad is ended before OnWatched, so listeners see the new totals.
// _giveReward is cleared after the event, which keeps GiveReward() readable inside the handlers,
// and the next load starts last.
void RewardedAdsLogic::Finish(bool watched) {
    if (watched) {
        // Saturating, so a counter at its maximum stays there instead of overflowing.
        _ads->rewardedWatchedTimes = engine::SaturatingAdd(_ads->rewardedWatchedTimes, 1);
        _ads->adWatchedTimes = engine::SaturatingAdd(_ads->adWatchedTimes, 1);
    }
    EndAd(false);
    _ads->OnWatched.Raise(watched);
    _giveReward = false;
    Load();
}

void RewardedAdsLogic::DescribeState(engine::FieldVisitor& visitor) const {
    FullScreenAdsLogic::DescribeState(visitor);
    visitor.Bool("_giveReward", _giveReward);
}

}  // namespace game::ads
