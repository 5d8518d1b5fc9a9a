#pragma once

#include "engine/core/Describable.h"
#include "engine/services/AdService.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/HouseAdFaults.h"
#include "engine/services/HouseAds.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HouseAdScreen;
class PreferencesStore;
class RandomStream;
class Runtime;

// The ad service of a desktop run: our own house ad network. With house ads (UseHouseAds) it knows
// their units and, once shown on a runtime (ShowOn), puts each full-screen ad on its own scene above
// the game: the creative, a countdown that runs in real time and a close button. An interstitial can
// be closed once its countdown has run out; a rewarded ad at any time, paying its reward only when
// its countdown completes; a tap on the creative is a click. Each showing has its own number
// (AdInfo::showing), which its reward carries, and its info tells after the close whether it was
// watched to its end. Without house ads any unit id loads and an ad has no countdown. In
// deterministic mode every load fills unless a fault says otherwise; in live mode a share of loads
// go unfilled and loads take a varying time, drawn from the stream given.
// Every callback goes through the main-thread queue, so it arrives in a later frame.
class LocalAdService : public AdService, public Describable {
public:
    enum class Ending { Watched = 0, ClosedEarly = 1, FailedToDisplay = 2, StaysOnScreen = 3 };
    enum class Mode { Deterministic = 0, Live = 1 };

    static constexpr int NoFillError = 204;
    static constexpr int NotInitializedError = -5;
    static constexpr int AlreadyShowingError = -23;
    static constexpr int NotReadyError = -24;
    static constexpr int DisplayFailedError = -1;
    static constexpr int UnknownUnitError = -2;
    static constexpr const char* NetworkName = "Local";

    explicit LocalAdService(CallbackQueue& mainThread);
    ~LocalAdService() override;

    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ShowMediationDebugger() override;
    // The configuration of house_ads.json (or SetConfiguration); a live run takes the live section's
    // consentDialogApplies, and SetConsentDialogApplies overrides both.
    AdConfiguration Configuration() const override;
    bool HasUserConsent() const override { return _hasUserConsent; }
    void SetHasUserConsent(bool consent) override;
    // Keeps the user's consent in the store under its own key, as a network's SDK keeps it on the
    // device: a consent given once is not asked again after a restart. The recorded value is read
    // at once; an unreadable one counts as no consent.
    void KeepConsentIn(PreferencesStore& store);
    static constexpr const char* ConsentKey = "HouseAdNetwork.userConsent";
    // The calls of SetHasUserConsent in this run, changing the consent or not.
    int ConsentRecordings() const { return _consentRecordings; }

    void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(Format::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        Show(Format::Interstitial, adUnitId, placement);
    }
    void LoadRewarded(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    bool IsRewardedReady(const std::string& adUnitId) const override {
        return IsReady(Format::Rewarded, adUnitId);
    }
    void ShowRewarded(const std::string& adUnitId, const std::string& placement) override {
        Show(Format::Rewarded, adUnitId, placement);
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color) override;
    void ShowBanner(const std::string& adUnitId) override { SetBannerVisible(adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { SetBannerVisible(adUnitId, false); }

    AdInfo CurrentAdInfo(const std::string& adUnitId) const override;
    void AdvanceRealTime(double realSeconds) override;
    void Restart() override;
    Scene* OverlayScene() const override;

    // The units and creatives of the network; from now on only their ids load.
    void UseHouseAds(HouseAds ads);
    const HouseAds* Ads() const { return _houseAds.get(); }
    // Shows ads on screen on this runtime's scenes (needs house ads).
    void ShowOn(Runtime& runtime);
    // Live draws fill and latency from random (which must outlive this service); deterministic
    // draws nothing.
    void SetMode(Mode mode, RandomStream* random = nullptr);
    Mode GetMode() const { return _mode; }
    static bool ModeFromName(std::string_view name, Mode& out);
    static const char* ToString(Mode mode);

    HouseAdFaults& Faults() { return _faults; }
    const HouseAdFaults& Faults() const { return _faults; }
    void SetFaults(const HouseAdFaults& faults) { _faults = faults; }

    // Settings of the deterministic network, kept as they were: shorthands for the faults above.
    void SetFill(bool fill) { _faults.fill = fill; }
    void SetEnding(Ending ending);
    void SetClickOnShow(bool click) { _faults.clickOnShow = click; }
    // Overrides the revenue of every unit; a negative value goes back to each unit's own.
    void SetRevenue(double revenue) { _revenue = revenue; }
    void SetConfiguration(AdConfiguration configuration) { _configuration = std::move(configuration); }
    // Whether consent rules apply to the user, from now on, whatever the mode (a script's setting);
    // the game reads it when the network initialises.
    void SetConsentDialogApplies(bool applies) { _consentDialogApplies = applies; }
    // A load answers this many frames (of the fixed step) later: a slow network.
    void SetLoadLatencyFrames(int frames) { _faults.latencySeconds = frames / 60.0; }
    // Reports the reward of a rewarded unit's last showing at the next frame, whatever is on screen:
    // a network that pays after the close, or twice.
    void SendReward(const std::string& adUnitId);

    // The player's presses on the ad on screen, as the view reports them: close (refused, false,
    // while an interstitial's countdown runs) and a tap on the creative (a click).
    bool PressClose();
    bool ClickAd();
    // Testers: shows the first house unit of the format past the game's gate, loading it first when
    // it is not ready (it shows once loaded). Returns the reply for the console.
    std::string ShowTestAd(HouseAdFormat format);
    // Ends the full-screen ad on screen at once, with or without its reward (a test's shortcut past
    // the countdown); nothing when none is.
    void CloseShownAd(bool rewardEarned);
    bool AdOnScreen() const { return _onScreen.has_value(); }
    // Seconds before the ad on screen may be closed (interstitial) or pays (rewarded); none without one.
    std::optional<double> CountdownLeft() const;
    // Screen points of the close button and the creative of the ad on screen, when shown on a runtime.
    std::optional<glm::vec2> ClosePoint() const;
    std::optional<glm::vec2> CreativePoint() const;
    bool BannerVisible(const std::string& adUnitId) const;
    const std::string& SdkKey() const { return _sdkKey; }
    int DebuggerShownCount() const { return _debuggerShown; }

    // "adNetwork": mode, units and their state, faults, the ad on screen with its countdown, banners,
    // the consent.
    void Describe(FieldVisitor& visitor) const override;

private:
    enum class Format { Interstitial = 0, Rewarded = 1 };
    using UnitKey = std::pair<int, std::string>;
    struct UnitState {
        int loading = 0;
        bool ready = false;
        int loads = 0;
        int failures = 0;
        int shows = 0;
        int clicks = 0;
        size_t nextCreative = 0;
        // Whether the last load asked for ads chosen with the user's data (TrackingAllowed then), as
        // a network's SDK sends the consent with every request; none before the first load.
        std::optional<bool> lastLoadPersonalized;
        AdInfo info;
    };
    struct FormatEvents {
        Event<const std::string&>& loaded;
        Event<const std::string&, int>& loadFailed;
        Event<const std::string&, int>& displayFailed;
        Event<const std::string&>& displayed;
        Event<const std::string&>& clicked;
        Event<const std::string&>& hidden;
        Event<const std::string&, const AdInfo&>& revenuePaid;
    };
    struct ShownAd {
        Format format;
        std::string adUnitId;
        std::string placement;
        double countdownSeconds = 0.0;
        int64_t serial = 0;
        double elapsed = 0.0;
        bool displayed = false;
        bool countdownDone = false;
        bool rewardEarned = false;
        bool rewardSent = false;
        int clicks = 0;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 color{1.0f};
        bool loaded = false;
        bool visible = false;
    };
    struct Timer {
        double due = 0.0;
        int64_t order = 0;
        std::function<void()> action;
    };

    // Every full-screen house unit shows in the debugger and the dump from the start.
    void ListHouseUnits();
    FormatEvents EventsOf(Format format);
    const HouseAdUnit* UnitOf(Format format, const std::string& adUnitId) const;
    bool Knows(Format format, const std::string& adUnitId) const;
    int LoadOutcome(Format format, const std::string& adUnitId);
    double LoadLatency();
    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void PutOnScreen(const ShownAd& ad);
    void Displayed(int64_t serial);
    void CompleteCountdown();
    void PlayerActs();
    void SendReward(const std::string& adUnitId, int64_t showing, double delaySeconds);
    void Close(AdEnding ending);
    void RefreshScreen();
    std::string CountdownText() const;
    void SetBannerVisible(const std::string& adUnitId, bool visible);
    std::string NextCreative(UnitState& state, const HouseAdUnit* unit);
    void After(double seconds, std::function<void()> action);
    void RunDueTimers();
    void Post(std::function<void()> callback);
    void DescribeUnits(FieldVisitor& visitor) const;
    void DescribeFaults(FieldVisitor& visitor) const;
    void DescribeOnScreen(FieldVisitor& visitor) const;
    void DescribeConsent(FieldVisitor& visitor) const;

    CallbackQueue& _mainThread;
    // Callbacks still queued when this service goes, or restarts, are dropped with it.
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    bool _hasUserConsent = false;
    int _consentRecordings = 0;
    PreferencesStore* _consentStore = nullptr;
    int _debuggerShown = 0;
    HouseAdFaults _faults;
    // An ad left on screen by a test earns its reward only through CloseShownAd.
    bool _rewardByTest = false;
    Mode _mode = Mode::Deterministic;
    RandomStream* _random = nullptr;
    double _revenue = -1.0;
    AdConfiguration _configuration{"US", false};
    std::optional<bool> _consentDialogApplies;
    std::unique_ptr<HouseAds> _houseAds;
    std::unique_ptr<HouseAdScreen> _screen;
    std::map<UnitKey, UnitState> _units;
    std::optional<ShownAd> _onScreen;
    int64_t _serial = 0;
    std::map<std::string, Banner> _banners;
    double _now = 0.0;
    int64_t _timerOrder = 0;
    std::vector<Timer> _timers;
    // A tester's ad waiting for its load.
    std::optional<UnitKey> _testShow;
};

}  // namespace engine
