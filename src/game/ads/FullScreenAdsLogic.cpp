/*
 * Takes a full-screen ad through its life: load, show, display, end and load again. _loading
 * governs the loading and _phase the ad being shown. Subclasses connect the service's callbacks to
 * the handlers here and supply the service calls. The hub's OnShow sets _phase to Requested, the
 * display callback moves it to Displayed, and EndAd returns it to None and clears the hub's
 * _paused. The close is left to the subclass, which must end the ad and load the next one itself.
 */
#include "game/ads/FullScreenAdsLogic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/services/AdService.h"
#include "game/ads/AdsFeature.h"

namespace game::ads {
namespace {

const char* PhaseName(int phase) {
    // The order must match the values of Phase: 2 gives Displayed.
    static constexpr const char* kNames[] = {"None", "Requested", "Displayed", "Closing"};
    return phase >= 0 && phase < 4 ? kNames[phase] : "Unknown";
}

}  // namespace

void FullScreenAdsLogic::Awake() {
    _ads = scene().Find<AdsFeature>();
    _service = &scene().runtime().services.Ads();
    // Replaces the one-second delays of the member's initialiser, since the settings are reached
    // through the hub.
    _loading = AdLoadRetry(_ads->settings.reloadAdDelayAfterLoadFailed, _ads->settings.reloadAdDelayMax);
}

void FullScreenAdsLogic::OnEnable() {
    _subscriptions.push_back(_service->OnInitialized.Subscribe([this] { Load(); }));
    _subscriptions.push_back(_ads->OnShow.Subscribe([this] { OnShow(); }));
    SubscribeService(*_service);
    // A service that initialised in an earlier scene of this run does not call back again.
    if (_service->IsInitialized()) {
        Load();
    }
}

void FullScreenAdsLogic::OnDisable() {
    _subscriptions.clear();
    if (_phase != Phase::None) {
        engine::Log::Info("Ads: {} at {} ends unanswered: its adapter is disabled", TypeName(),
                          ToString(_ads->lastAdPlacement));
        // The false leaves the cooldown clock alone. _paused must still be cleared, or the gate
        // would go on refusing requests and the level countdown would stay held.
        EndAd(false);
    }
}

bool FullScreenAdsLogic::IsOurUnit(const std::string& unitId) const {
    return unitId == _ads->UnitIdOf(_type);
}

// Another unit is turned away silently; only our unit in a wrong phase is logged. If "displayed"
// arrives twice, the first call moves Requested to Displayed and the second is dropped.
bool FullScreenAdsLogic::Expect(const std::string& unitId, const char* callback,
                                std::initializer_list<Phase> phases) const {
    if (!IsOurUnit(unitId)) {
        return false;
    }
    for (Phase phase : phases) {
        if (phase == _phase) {
            return true;
        }
    }
    engine::Log::Warning("Ads: {} '{}' {} while its ad is {}: dropped", TypeName(), unitId, callback,
                         PhaseName(static_cast<int>(_phase)));
    return false;
}

void FullScreenAdsLogic::Load() {
    if (!_loading.CanLoad()) {
        return;
    }
    // Marked before the service call, so that a callback raised during that call finds the load in
    // flight and is not dropped.
    _loading.Started();
    ServiceLoad(_ads->UnitIdOf(_type));
}

void FullScreenAdsLogic::HandleLoaded(const std::string& unitId) {
    if (!IsOurUnit(unitId)) {
        return;
    }
    if (!_loading.InFlight()) {
        engine::Log::Warning("Ads: {} '{}' loaded without a load of ours: dropped", TypeName(), unitId);
        return;
    }
    _loading.Succeeded();
    _ads->OnLoaded.Raise(_type);
}

void FullScreenAdsLogic::HandleLoadFailed(const std::string& unitId, int) {
    if (!IsOurUnit(unitId) || !_loading.InFlight()) {
        return;
    }
    auto& time = scene().time();
    // The real time passed in is on the same clock as the delayed call below, which waits for the
    // time returned here.
    const float wait =
        _loading.Failed(scene().runtime().random.Stream(engine::RandomStreams::kAds), time.RealTime());
    // Real time: an offer that stops the game is exactly when its ad is wanted.
    DelayedCall(
        wait,
        [this] {
            _loading.RetryStarts();
            Load();
        },
        true);
}

void FullScreenAdsLogic::OnShow() {
    if (_ads->lastAdType != _type) {
        return;
    }
    // The hub raises OnShow to both adapters, hence the type test above. The state of the new ad
    // is set before ServiceShow, so a callback raised during that call already finds Requested.
    _ads->lastAdClicked = false;
    _phase = Phase::Requested;
    ++_shownCount;
    _showing = 0;
    BeforeShow();
    ServiceShow(_ads->UnitIdOf(_type), ToString(_ads->lastAdPlacement));
}

void FullScreenAdsLogic::HandleDisplayed(const std::string& unitId) {
    if (!Expect(unitId, "displayed", {Phase::Requested})) {
        return;
    }
    _phase = Phase::Displayed;
    _showing = _service->CurrentAdInfo(unitId).showing;
    // Runs before the event, so listeners to OnDisplayed already find the subclass's changes made,
    // such as the interstitial's hold on the time.
    AfterDisplayed();
    _ads->OnDisplayed.Raise(true);
}

void FullScreenAdsLogic::HandleDisplayFailed(const std::string& unitId, int error) {
    if (!Expect(unitId, "failed to display", {Phase::Requested, Phase::Displayed})) {
        return;
    }
    engine::Log::Info("Ads: {} at {} failed to display ({})", TypeName(), ToString(_ads->lastAdPlacement),
                      error);
    // The subclass undoes its part and EndAd clears _paused before listeners hear of the failure,
    // so this ad no longer blocks a request they make. The cooldown rule applies to a failed
    // display too.
    AfterDisplayFailed();
    EndAd();
    _ads->OnDisplayed.Raise(false);
    Load();
}

void FullScreenAdsLogic::HandleClicked(const std::string& unitId) {
    if (!Expect(unitId, "clicked", {Phase::Requested, Phase::Displayed})) {
        return;
    }
    _ads->lastAdClicked = true;
    // Each click counts, even several on one ad. Saturating keeps the counter from wrapping to a
    // negative number, which the save logic would reset to 0 at the next load.
    _ads->adClickedTimes = engine::SaturatingAdd(_ads->adClickedTimes, 1);
}

void FullScreenAdsLogic::EndAd(bool updateClock) {
    _phase = Phase::None;
    if (updateClock) {
        // The rule is looked up by lastAdPlacement, so this must run before _paused is cleared,
        // after which a new request may overwrite the placement.
        _ads->UpdateLastAdTicks(_type);
    }
    _ads->_paused = false;
}

void FullScreenAdsLogic::DescribeState(engine::FieldVisitor& visitor) const {
    visitor.Bool("loading", _loading.InFlight());
    visitor.Int("retryCount", _loading.Failures());
    if (auto due = _loading.RetryDue()) {
        visitor.Float("retryDueRealTime", *due);
    } else {
        visitor.Null("retryDueRealTime");
    }
    visitor.String("shownAd", PhaseName(static_cast<int>(_phase)));
}

}  // namespace game::ads
