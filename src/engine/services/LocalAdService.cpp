/*
 * Simulates a full-screen and banner ad network in-process: loads are answered, ads are shown,
 * watched, clicked, closed and paid without any server. Load decides the outcome at once and
 * delivers it through After (a delay in real time) and then Post (the main-thread queue), which
 * raises the event. Show needs a ready unit and fills _onScreen; the posted Displayed starts the
 * countdown, and AdvanceRealTime then drives it until PressClose or CloseShownAd ends in Close.
 * Counters and the info of the last showing live in _units, keyed by format and id, and outlast
 * the ad on screen. The simulated player and the failures come from _faults, read at the moment
 * each step runs.
 */
#include "engine/services/LocalAdService.h"

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Runtime.h"
#include "engine/services/HouseAdScreen.h"
#include "engine/store/PreferencesStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Real time is summed frame by frame in floats; a countdown of 5 s must not need a 301st frame.
constexpr double kTimeSlack = 1e-6;
// Paid by a unit with no house entry when SetRevenue has set no override.
constexpr double kBareUnitRevenue = 0.01;

// Takes an int because UnitKey stores the format as one; 0 must stay Format::Interstitial.
const char* FormatName(int format) {
    return format == 0 ? "interstitial" : "rewarded";
}

}  // namespace

const char* ToString(HouseAdFaults::RewardTiming timing) {
    return timing == HouseAdFaults::RewardTiming::AfterClose ? "afterClose" : "beforeClose";
}

const char* ToString(HouseAdFaults::Player player) {
    switch (player) {
        case HouseAdFaults::Player::WatchesToTheEnd:
            return "watchesToTheEnd";
        case HouseAdFaults::Player::ClosesAfter:
            return "closesAfter";
        case HouseAdFaults::Player::Away:
            return "away";
    }
    // Reached only by a value outside the enum, which reads as a player who does nothing.
    return "away";
}

// Accepts the short and the long spelling; an unknown name returns false and leaves out as it was.
bool FromName(std::string_view name, HouseAdFaults::RewardTiming& out) {
    if (name == "before" || name == "beforeClose") {
        out = HouseAdFaults::RewardTiming::BeforeClose;
        return true;
    }
    if (name == "after" || name == "afterClose") {
        out = HouseAdFaults::RewardTiming::AfterClose;
        return true;
    }
    return false;
}

LocalAdService::LocalAdService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

// Defined here, where HouseAdScreen is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
LocalAdService::~LocalAdService() = default;

// Works on a copy, so the overrides never overwrite _configuration. Example: with the live section
// saying true, a live run reports true, but after SetConsentDialogApplies(false) it reports false
// in either mode.
AdConfiguration LocalAdService::Configuration() const {
    AdConfiguration configuration = _configuration;
    if (_consentDialogApplies) {
        configuration.consentDialogApplies = *_consentDialogApplies;
    } else if (_mode == Mode::Live && _houseAds) {
        configuration.consentDialogApplies = _houseAds->live.consentDialogApplies;
    }
    return configuration;
}

void LocalAdService::SetHasUserConsent(bool consent) {
    ++_consentRecordings;
    // The event is raised on a change only, while the count and the store write happen on each
    // call. Since the event is posted, its listeners already read the new consent.
    if (consent != _hasUserConsent) {
        Post([this] { OnConsentChanged.Raise(); });
    }
    _hasUserConsent = consent;
    if (_consentStore && !_consentStore->SetString(ConsentKey, consent ? "true" : "false")) {
        Log::Warning("Local ads: the user's consent could not be stored; it will be asked again");
    }
}

// The store must outlive this service, which keeps a bare pointer to it. Only the exact text
// "true" gives consent; a missing value gives none without a warning, while a failed read or other
// text also logs one.
void LocalAdService::KeepConsentIn(PreferencesStore& store) {
    _consentStore = &store;
    const StoredValue stored = store.Read(ConsentKey);
    if (stored.Failed()) {
        Log::Warning("Local ads: the user's consent cannot be read; it counts as not given");
    } else if (stored.Found() && stored.text != "true" && stored.text != "false") {
        Log::Warning("Local ads: the stored consent '{}' is neither true nor false; it counts as not given",
                     stored.text);
    }
    _hasUserConsent = stored.Found() && stored.text == "true";
}

bool LocalAdService::ModeFromName(std::string_view name, Mode& out) {
    if (name == "live") {
        out = Mode::Live;
        return true;
    }
    if (name == "deterministic") {
        out = Mode::Deterministic;
        return true;
    }
    return false;
}

const char* LocalAdService::ToString(Mode mode) {
    return mode == Mode::Live ? "live" : "deterministic";
}

// Ties the callback to the current _guard, so replacing that object in Restart drops what was
// queued before.
void LocalAdService::Post(std::function<void()> callback) {
    _mainThread.Post(_guard, std::move(callback));
}

// A delay of zero or less runs the action inside this call, with no timer. Otherwise it waits for
// AdvanceRealTime: at _now = 10 a delay of 0.5 falls due at 10.5.
void LocalAdService::After(double seconds, std::function<void()> action) {
    if (seconds <= 0.0) {
        action();
        return;
    }
    _timers.push_back(Timer{_now + seconds, _timerOrder++, std::move(action)});
}

// Due timers are moved out of _timers before any action runs, because an action may call After,
// whose push_back would invalidate the iterators of the loop. One added that way waits for the
// next call at the earliest.
void LocalAdService::RunDueTimers() {
    std::vector<Timer> due;
    for (auto it = _timers.begin(); it != _timers.end();) {
        if (it->due <= _now + kTimeSlack) {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
        } else {
            ++it;
        }
    }
    // Erasing keeps the order of insertion, not of time, so the batch is sorted by due time; the
    // running number settles ties in favour of the timer set first.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& timer : due) {
        timer.action();
    }
}

// Timers run even with no ad on screen, since loads and delayed rewards depend on them. An ad ages
// only once Displayed has marked it, so the frames before that do not shorten its countdown.
void LocalAdService::AdvanceRealTime(double realSeconds) {
    _now += realSeconds;
    RunDueTimers();
    if (_onScreen && _onScreen->displayed) {
        _onScreen->elapsed += realSeconds;
        // The countdown completes before the player acts. A rewarded ad with a 5 s countdown and a
        // player who closes after 5 s therefore earns its reward and ends as WatchedToTheEnd, not
        // ClosedEarly.
        if (!_onScreen->countdownDone && _onScreen->elapsed + kTimeSlack >= _onScreen->countdownSeconds) {
            CompleteCountdown();
        }
        PlayerActs();
    }
    RefreshScreen();
}

// Repeated calls do nothing until Restart clears both flags; _initialized turns true only when the
// posted callback runs.
void LocalAdService::Initialize() {
    if (_initializing || _initialized) {
        return;
    }
    _initializing = true;
    Log::Info("Local ads: initialising ({} mode)", ToString(_mode));
    Post([this] {
        _initialized = true;
        OnInitialized.Raise();
        // Picks up the ad ShowTestAd asked for before the network was ready, including a request
        // made while this callback was already queued.
        if (_testShow) {
            Load(static_cast<Format>(_testShow->first), _testShow->second);
        }
    });
}

void LocalAdService::ShowMediationDebugger() {
    ++_debuggerShown;
    Log::Info("Local ads: mediation debugger (network '{}', {} mode, fill {}, initialised {})", NetworkName,
              ToString(_mode), _faults.fill, _initialized);
    for (const auto& [key, state] : _units) {
        // A ready unit that is loading again still reads "ready".
        Log::Info("Local ads: unit '{}' ({}): {}, {} loads, {} failed, {} shown, {} clicks", key.second,
                  FormatName(key.first),
                  state.ready ? "ready" : (state.loading > 0 ? "loading" : "not loaded"), state.loads,
                  state.failures, state.shows, state.clicks);
    }
    // Banners are listed from the house ads because _units holds full-screen formats only.
    if (_houseAds) {
        for (const HouseAdUnit& unit : _houseAds->units) {
            if (unit.format == HouseAdFormat::Banner) {
                auto it = _banners.find(unit.id);
                Log::Info("Local ads: unit '{}' (banner): {}", unit.id,
                          it == _banners.end() ? "not created" : (it->second.visible ? "shown" : "hidden"));
            }
        }
    }
}

// The struct holds references, so raising through it reaches the listeners of this service's own
// events.
LocalAdService::FormatEvents LocalAdService::EventsOf(Format format) {
    if (format == Format::Interstitial) {
        return {OnInterstitialLoaded,     OnInterstitialLoadFailed, OnInterstitialDisplayFailed,
                OnInterstitialDisplayed,  OnInterstitialClicked,    OnInterstitialHidden,
                OnInterstitialRevenuePaid};
    }
    return {OnRewardedLoaded,  OnRewardedLoadFailed, OnRewardedDisplayFailed, OnRewardedDisplayed,
            OnRewardedClicked, OnRewardedHidden,     OnRewardedRevenuePaid};
}

// An id that exists under another format gives null, so a rewarded id cannot be loaded as an
// interstitial.
const HouseAdUnit* LocalAdService::UnitOf(Format format, const std::string& adUnitId) const {
    const HouseAdUnit* unit = _houseAds ? _houseAds->Find(adUnitId) : nullptr;
    const HouseAdFormat wanted =
        format == Format::Interstitial ? HouseAdFormat::Interstitial : HouseAdFormat::Rewarded;
    return unit && unit->format == wanted ? unit : nullptr;
}

bool LocalAdService::Knows(Format format, const std::string& adUnitId) const {
    return !_houseAds || UnitOf(format, adUnitId) != nullptr;
}

// Returns 0 for a fill, otherwise the error to report. The checks run in order: not initialised,
// unknown unit, a forced failure, then fill. With failNextLoads at 2, the next two loads that
// reach that check fail and the third depends on fill again.
int LocalAdService::LoadOutcome(Format format, const std::string& adUnitId) {
    if (!_initialized) {
        return NotInitializedError;
    }
    if (!Knows(format, adUnitId)) {
        Log::Warning("Local ads: there is no {} unit '{}'", FormatName(static_cast<int>(format)), adUnitId);
        return UnknownUnitError;
    }
    // Live draws come first and always both, so a fault set mid-run shifts no later draw.
    bool liveFill = true;
    if (_mode == Mode::Live && _random && _houseAds) {
        liveFill = _random->Chance(_houseAds->live.fillRate);
    }
    if (_faults.failNextLoads > 0) {
        --_faults.failNextLoads;
        return NoFillError;
    }
    return _faults.fill && liveFill ? 0 : NoFillError;
}

// The fault's latency always counts; live mode adds the base latency and a random share of the
// jitter. A fault of 0.5 s, a base of 1 s and a draw of 0.2 s give 1.7 s.
double LocalAdService::LoadLatency() {
    double latency = _faults.latencySeconds;
    if (_mode == Mode::Live && _random && _houseAds) {
        const HouseAdsLive& live = _houseAds->live;
        latency += live.latencySeconds +
                   static_cast<double>(_random->Range(0.0f, static_cast<float>(live.jitterSeconds)));
    }
    return latency;
}

// The error is fixed when the load is requested, so a fault changed while it is under way affects
// later loads only. The callback finds the unit again by key and holds no reference across frames.
void LocalAdService::Load(Format format, const std::string& adUnitId) {
    const int error = LoadOutcome(format, adUnitId);
    // A load before initialisation answers without delay and takes nothing from the random stream,
    // so it does not shift later draws.
    const double latency = error == NotInitializedError ? 0.0 : LoadLatency();
    UnitState& state = _units[{static_cast<int>(format), adUnitId}];
    ++state.loads;
    ++state.loading;
    state.lastLoadPersonalized = TrackingAllowed();
    After(latency, [this, format, adUnitId, error] {
        Post([this, format, adUnitId, error] {
            UnitState& unit = _units[{static_cast<int>(format), adUnitId}];
            unit.loading = std::max(0, unit.loading - 1);
            if (error != 0) {
                ++unit.failures;
                EventsOf(format).loadFailed.Raise(adUnitId, error);
                return;
            }
            unit.ready = true;
            EventsOf(format).loaded.Raise(adUnitId);
            // Listeners of loaded have run by now and may have shown the ad themselves, hence the
            // second readiness test. The request is cleared before Show so that a later load of
            // the unit does not show it again.
            if (_testShow == UnitKey{static_cast<int>(format), adUnitId} && IsReady(format, adUnitId)) {
                _testShow.reset();
                Show(format, adUnitId, "Tester");
            }
        });
    });
}

bool LocalAdService::IsReady(Format format, const std::string& adUnitId) const {
    auto it = _units.find({static_cast<int>(format), adUnitId});
    return it != _units.end() && it->second.ready;
}

// Takes the creatives in turn for each unit: with three of them, a counter of 4 picks index 1. The
// empty check must come first, as the modulo would divide by zero.
std::string LocalAdService::NextCreative(UnitState& state, const HouseAdUnit* unit) {
    if (!unit || unit->creatives.empty()) {
        return {};
    }
    const std::string& creative = unit->creatives[state.nextCreative % unit->creatives.size()];
    ++state.nextCreative;
    return creative;
}

// An ad already on screen is reported ahead of a unit that is not ready, and neither case uses up
// a loaded ad. Failures are posted as events; the caller gets no return value.
void LocalAdService::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    int error = 0;
    if (_onScreen) {
        error = AlreadyShowingError;
    } else if (!IsReady(format, adUnitId)) {
        error = NotReadyError;
    }
    UnitState& state = _units[{static_cast<int>(format), adUnitId}];
    if (error == 0) {
        // A shown ad is used up, even one that then fails to display.
        state.ready = false;
        if (_faults.displayFails) {
            error = DisplayFailedError;
        }
    }
    if (error != 0) {
        Log::Info("Local ads: {} '{}' at '{}' fails to display ({})", FormatName(static_cast<int>(format)),
                  adUnitId, placement, error);
        Post([this, format, adUnitId, error] { EventsOf(format).displayFailed.Raise(adUnitId, error); });
        return;
    }
    const HouseAdUnit* unit = UnitOf(format, adUnitId);
    ++state.shows;
    ShownAd ad{format, adUnitId, placement, unit ? unit->countdownSeconds : 0.0, ++_serial};
    // Filled in before Displayed is posted, because the revenue event reads it through
    // CurrentAdInfo. A revenue override of zero or more wins, then the unit's own revenue, then
    // the bare default.
    state.info = AdInfo{adUnitId,  NetworkName,
                        placement, _revenue >= 0.0 ? _revenue : (unit ? unit->revenue : kBareUnitRevenue),
                        ad.serial, AdEnding::Unknown};
    Log::Info("Local ads: showing {} '{}' at '{}' ({} s countdown)", FormatName(static_cast<int>(format)),
              adUnitId, placement, ad.countdownSeconds);
    // Must be set before the screen is refreshed, since the countdown text is read from it.
    _onScreen = ad;
    if (_screen) {
        _screen->ShowFullScreen(
            NextCreative(state, unit), [this] { PressClose(); }, [this] { ClickAd(); });
        RefreshScreen();
    }
    const int64_t serial = ad.serial;
    Post([this, serial] { Displayed(serial); });
}

// Runs from the queue, so the ad may be gone or another may have taken its place; the serial tells
// them apart.
void LocalAdService::Displayed(int64_t serial) {
    if (!_onScreen || _onScreen->serial != serial) {
        return;  // closed by a test's shortcut before its display was reported
    }
    // A copy, because listeners of the events below may close the ad and empty _onScreen.
    const ShownAd ad = *_onScreen;
    FormatEvents events = EventsOf(ad.format);
    _onScreen->displayed = true;
    events.displayed.Raise(ad.adUnitId);
    events.revenuePaid.Raise(ad.adUnitId, CurrentAdInfo(ad.adUnitId));
    if (_faults.clickOnShow) {
        ClickAd();
    }
    // Runs before the zero-countdown check, so a rewarded ad closed at once earns nothing even if
    // it has no countdown. An interstitial refuses this press, and PlayerActs tries again as real
    // time advances.
    if (_faults.player == HouseAdFaults::Player::ClosesAfter && _faults.closeAfterSeconds <= 0.0) {
        PressClose();
        return;
    }
    if (_onScreen && _onScreen->countdownSeconds <= 0.0) {
        CompleteCountdown();
    }
    PlayerActs();
}

// Needs an ad on screen. With AfterClose timing the reward is only marked as earned here, and
// Close sends it; with BeforeClose it is marked as sent so that Close does not pay twice.
void LocalAdService::CompleteCountdown() {
    _onScreen->countdownDone = true;
    if (_onScreen->format != Format::Rewarded || _rewardByTest) {
        return;
    }
    _onScreen->rewardEarned = true;
    Log::Info("Local ads: rewarded '{}' earned its reward", _onScreen->adUnitId);
    if (_faults.rewardTiming == HouseAdFaults::RewardTiming::BeforeClose) {
        _onScreen->rewardSent = true;
        SendReward(_onScreen->adUnitId, _onScreen->serial, _faults.rewardDelaySeconds);
    }
}

// The press repeats each frame until it is accepted. With a 5 s countdown and a close after 2 s, a
// rewarded ad closes at 2 s without its reward, while an interstitial refuses until 5 s.
void LocalAdService::PlayerActs() {
    if (!_onScreen) {
        return;
    }
    const bool due =
        _faults.player == HouseAdFaults::Player::ClosesAfter
            ? _onScreen->elapsed + kTimeSlack >= _faults.closeAfterSeconds
            : _faults.player == HouseAdFaults::Player::WatchesToTheEnd && _onScreen->countdownDone;
    if (due) {
        PressClose();
    }
}

// Uses the info kept from the last showing, so a repeated reward carries the same showing number;
// an unknown unit sends 0. It ignores whether a reward was earned or already sent.
void LocalAdService::SendReward(const std::string& adUnitId) {
    auto it = _units.find({static_cast<int>(Format::Rewarded), adUnitId});
    SendReward(adUnitId, it == _units.end() ? 0 : it->second.info.showing, 0.0);
}

// The reward waits in real time first and is queued after that, so the delay goes on running once
// the ad has closed.
void LocalAdService::SendReward(const std::string& adUnitId, int64_t showing, double delaySeconds) {
    After(delaySeconds, [this, adUnitId, showing] {
        Post([this, adUnitId, showing] {
            OnRewardedReceivedReward.Raise(adUnitId, AdReward{"reward", 1, showing});
        });
    });
}

bool LocalAdService::PressClose() {
    if (!_onScreen) {
        return false;
    }
    if (_onScreen->format == Format::Interstitial && !_onScreen->countdownDone) {
        return false;
    }
    Close(_onScreen->countdownDone ? AdEnding::WatchedToTheEnd : AdEnding::ClosedEarly);
    return true;
}

// Counts at once but posts the event with copies of the format and id, as the ad may be closed
// before it is raised.
bool LocalAdService::ClickAd() {
    if (!_onScreen) {
        return false;
    }
    ++_onScreen->clicks;
    ++_units[{static_cast<int>(_onScreen->format), _onScreen->adUnitId}].clicks;
    Log::Info("Local ads: {} '{}' clicked", FormatName(static_cast<int>(_onScreen->format)),
              _onScreen->adUnitId);
    const Format format = _onScreen->format;
    const std::string id = _onScreen->adUnitId;
    Post([this, format, id] { EventsOf(format).clicked.Raise(id); });
    return true;
}

// Takes the first unit of the format in the order of the house ads. A unit that is not ready is
// remembered in _testShow, and its load callback then shows it.
std::string LocalAdService::ShowTestAd(HouseAdFormat format) {
    if (format == HouseAdFormat::Banner || !_houseAds) {
        return "Only interstitial and rewarded house ads can be shown";
    }
    const Format shown = format == HouseAdFormat::Interstitial ? Format::Interstitial : Format::Rewarded;
    const auto unit = std::find_if(_houseAds->units.begin(), _houseAds->units.end(),
                                   [format](const HouseAdUnit& u) { return u.format == format; });
    if (unit == _houseAds->units.end()) {
        return std::string("There is no ") + engine::ToString(format) + " unit";
    }
    if (!_initialized) {
        _testShow = UnitKey{static_cast<int>(shown), unit->id};
        Initialize();
        return "Initialising the ad network; '" + unit->id + "' loads and shows then";
    }
    if (IsReady(shown, unit->id)) {
        Show(shown, unit->id, "Tester");
        return "Showing '" + unit->id + "'";
    }
    _testShow = UnitKey{static_cast<int>(shown), unit->id};
    Load(shown, unit->id);
    return "Loading '" + unit->id + "'; it shows once loaded";
}

void LocalAdService::CloseShownAd(bool rewardEarned) {
    if (!_onScreen) {
        return;
    }
    // Marking the reward as sent keeps Close from paying again. If it was sent earlier, passing
    // true sends no second one; passing false does not cancel a reward earned but still unsent.
    if (rewardEarned && _onScreen->format == Format::Rewarded && !_onScreen->rewardSent) {
        _onScreen->rewardEarned = true;
        _onScreen->rewardSent = true;
        SendReward(_onScreen->adUnitId, _onScreen->serial, 0.0);
    }
    // The shortcut says nothing of a countdown it skipped, as a network that does not tell.
    Close(_onScreen->rewardEarned || _onScreen->countdownDone ? AdEnding::WatchedToTheEnd
                                                              : AdEnding::Unknown);
}

// Needs an ad on screen. It is moved out and cleared first, so nothing called from here on sees it
// as still showing.
void LocalAdService::Close(AdEnding ending) {
    ShownAd ad = std::move(*_onScreen);
    _onScreen.reset();
    AdInfo& info = _units[{static_cast<int>(ad.format), ad.adUnitId}].info;
    if (info.showing == ad.serial) {
        info.ending = ending;
    }
    if (_screen) {
        _screen->HideFullScreen();
    }
    Log::Info("Local ads: {} '{}' closed after {:.2f} s{}", FormatName(static_cast<int>(ad.format)),
              ad.adUnitId, ad.elapsed, ad.rewardEarned ? " with its reward" : "");
    // Posted ahead of the reward, so a reward paid after the close is queued behind the hidden
    // event.
    Post([this, format = ad.format, id = ad.adUnitId] { EventsOf(format).hidden.Raise(id); });
    if (ad.rewardEarned && !ad.rewardSent) {
        SendReward(ad.adUnitId, ad.serial, _faults.rewardDelaySeconds);
    }
}

std::optional<double> LocalAdService::CountdownLeft() const {
    if (!_onScreen) {
        return std::nullopt;
    }
    return _onScreen->countdownDone ? 0.0 : std::max(0.0, _onScreen->countdownSeconds - _onScreen->elapsed);
}

// Reads _onScreen unchecked, so callers must make sure an ad is there. Rounds up, so 4.2 s left
// shows 5; taking off the slack keeps 3.0000001 s at 3 instead of 4.
std::string LocalAdService::CountdownText() const {
    const double left = CountdownLeft().value_or(0.0);
    const int seconds = static_cast<int>(std::ceil(left - kTimeSlack));
    if (_onScreen->format == Format::Interstitial) {
        return _onScreen->countdownDone ? "" : "Close in " + std::to_string(seconds);
    }
    return _onScreen->countdownDone ? "Reward earned" : "Reward in " + std::to_string(seconds);
}

void LocalAdService::RefreshScreen() {
    if (_screen && _onScreen) {
        // The flag repeats the rule of PressClose: a rewarded ad can be closed throughout, an
        // interstitial only after its countdown.
        _screen->Refresh(CountdownText(), _onScreen->format == Format::Rewarded || _onScreen->countdownDone);
    }
}

std::optional<glm::vec2> LocalAdService::ClosePoint() const {
    return _screen ? _screen->ClosePoint() : std::nullopt;
}

std::optional<glm::vec2> LocalAdService::CreativePoint() const {
    return _screen ? _screen->CreativePoint() : std::nullopt;
}

// Looks the unit up by id alone, in key order, so an interstitial comes before a rewarded unit of
// the same id. Units never shown are skipped; with no match the revenue is -1 and the showing 0.
AdInfo LocalAdService::CurrentAdInfo(const std::string& adUnitId) const {
    for (const auto& [key, state] : _units) {
        if (key.second == adUnitId && state.shows > 0) {
            return state.info;
        }
    }
    return AdInfo{adUnitId, NetworkName, "", -1.0, 0, AdEnding::Unknown};
}

// The banner entry is made even when the load will fail, so colour and visibility can be set
// before the answer comes. The outcome is settled now and reported through the queue.
void LocalAdService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Banner& banner = _banners[adUnitId];
    banner.position = position;
    const HouseAdUnit* unit = _houseAds ? _houseAds->Find(adUnitId) : nullptr;
    int error = !_initialized ? NotInitializedError : (_faults.fill ? 0 : NoFillError);
    if (error == 0 && _houseAds && (!unit || unit->format != HouseAdFormat::Banner)) {
        Log::Warning("Local ads: there is no banner unit '{}'", adUnitId);
        error = UnknownUnitError;
    }
    Post([this, adUnitId, error] {
        if (error != 0) {
            OnBannerLoadFailed.Raise(adUnitId, error);
            return;
        }
        _banners[adUnitId].loaded = true;
        OnBannerLoaded.Raise(adUnitId);
    });
}

void LocalAdService::SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color) {
    _banners[adUnitId].color = color;
}

void LocalAdService::SetBannerVisible(const std::string& adUnitId, bool visible) {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end()) {
        Log::Warning("Local ads: no banner '{}' to {}", adUnitId, visible ? "show" : "hide");
        return;
    }
    it->second.visible = visible;
    if (!_screen) {
        return;
    }
    // _houseAds needs no check here: ShowOn creates a screen only with house ads, and UseHouseAds
    // drops the screen when it replaces them.
    const HouseAdUnit* unit = _houseAds->Find(adUnitId);
    if (visible && it->second.loaded && unit && !unit->creatives.empty()) {
        _screen->ShowBanner(unit->creatives.front(),
                            [adUnitId] { Log::Info("Local ads: banner '{}' clicked", adUnitId); });
    } else if (!visible) {
        _screen->HideBanner();
    }
}

bool LocalAdService::BannerVisible(const std::string& adUnitId) const {
    auto it = _banners.find(adUnitId);
    return it != _banners.end() && it->second.visible;
}

// Both flags are written for each ending, so choosing a new one clears what the last one set.
// StaysOnScreen also holds back the reward when the countdown completes.
void LocalAdService::SetEnding(Ending ending) {
    _faults.displayFails = ending == Ending::FailedToDisplay;
    _rewardByTest = ending == Ending::StaysOnScreen;
    switch (ending) {
        case Ending::Watched:
        case Ending::FailedToDisplay:
            _faults.player = HouseAdFaults::Player::WatchesToTheEnd;
            break;
        case Ending::ClosedEarly:
            _faults.player = HouseAdFaults::Player::ClosesAfter;
            _faults.closeAfterSeconds = 0.0;
            break;
        case Ending::StaysOnScreen:
            _faults.player = HouseAdFaults::Player::Away;
            break;
    }
}

// The screen was built on the old house ads, so it goes before they are replaced, and ShowOn must
// be called again. The configuration is overwritten too; a SetConfiguration meant to last has to
// follow this call.
void LocalAdService::UseHouseAds(HouseAds ads) {
    _screen.reset();
    _houseAds = std::make_unique<HouseAds>(std::move(ads));
    _configuration = _houseAds->configuration;
    ListHouseUnits();
}

void LocalAdService::ListHouseUnits() {
    if (!_houseAds) {
        return;
    }
    for (const HouseAdUnit& unit : _houseAds->units) {
        if (unit.format != HouseAdFormat::Banner) {
            const Format format =
                unit.format == HouseAdFormat::Interstitial ? Format::Interstitial : Format::Rewarded;
            // try_emplace leaves a unit that is already listed alone, with its counters and
            // readiness.
            _units.try_emplace(UnitKey{static_cast<int>(format), unit.id});
        }
    }
}

void LocalAdService::ShowOn(Runtime& runtime) {
    if (!_houseAds) {
        Log::Warning("Local ads: no house ads to show on screen");
        return;
    }
    _screen = std::make_unique<HouseAdScreen>(runtime, *_houseAds);
}

Scene* LocalAdService::OverlayScene() const {
    return _screen && _screen->HasContent() ? &_screen->scene() : nullptr;
}

// Live mode with a null stream draws nothing, so loads fill and take time as in deterministic
// mode, though Configuration still uses the live section.
void LocalAdService::SetMode(Mode mode, RandomStream* random) {
    _mode = mode;
    _random = random;
}

// Acts as a new launch: units, banners, timers and the ad on screen go, with no hidden event for
// that ad. Consent, faults, mode and house ads stay. _serial and _now run on, so showing numbers
// do not repeat across a restart.
void LocalAdService::Restart() {
    if (_initializing || _onScreen) {
        Log::Info("Local ads: a new launch starts the network afresh");
    }
    _guard = std::make_shared<int>(0);
    _timers.clear();
    _sdkKey.clear();
    _initializing = false;
    _initialized = false;
    _units.clear();
    ListHouseUnits();
    _onScreen.reset();
    _testShow.reset();
    _banners.clear();
    if (_screen) {
        _screen->HideFullScreen();
        _screen->HideBanner();
    }
}

}  // namespace engine
