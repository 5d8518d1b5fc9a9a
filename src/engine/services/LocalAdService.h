#pragma once

#include "engine/services/AdService.h"
#include "engine/services/CallbackQueue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

// The ad service of a desktop run: an ad network of its own that fills or not as set and ends each
// shown ad as set, so a test knows every callback in advance. The house ads it will show on screen
// come later; an ad set to stay on screen already waits for CloseShownAd as a close button would.
class LocalAdService : public AdService {
public:
    enum class Ending { Watched = 0, ClosedEarly = 1, FailedToDisplay = 2, StaysOnScreen = 3 };

    static constexpr int NoFillError = 204;
    static constexpr int NotInitializedError = -5;
    static constexpr int AlreadyShowingError = -23;
    static constexpr int NotReadyError = -24;
    static constexpr int DisplayFailedError = -1;
    static constexpr const char* NetworkName = "Local";

    explicit LocalAdService(CallbackQueue& mainThread);

    void SetSdkKey(const std::string& key) override { _sdkKey = key; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void ShowMediationDebugger() override;
    AdConfiguration Configuration() const override { return _configuration; }
    bool HasUserConsent() const override { return _hasUserConsent; }
    void SetHasUserConsent(bool consent) override { _hasUserConsent = consent; }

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

    // Settings of the deterministic network: loads fill (default) or fail with NoFillError; how a shown
    // full-screen ad ends; whether the player clicks it; the revenue each shown ad reports; what the
    // service learns about the user when it initialises.
    void SetFill(bool fill) { _fill = fill; }
    void SetEnding(Ending ending) { _ending = ending; }
    void SetClickOnShow(bool click) { _clickOnShow = click; }
    void SetRevenue(double revenue) { _revenue = revenue; }
    void SetConfiguration(AdConfiguration configuration) { _configuration = std::move(configuration); }
    // A load answers this many frames later than the next one (a slow network).
    void SetLoadLatencyFrames(int frames) { _loadLatencyFrames = frames; }
    // Reports the reward of a rewarded unit at the next frame, whatever is on screen: a network that
    // pays after the close, or twice.
    void SendReward(const std::string& adUnitId);

    // Ends the full-screen ad on screen, with or without its reward; nothing when none is.
    void CloseShownAd(bool rewardEarned);
    bool AdOnScreen() const { return _onScreen.has_value(); }
    bool BannerVisible(const std::string& adUnitId) const;
    const std::string& SdkKey() const { return _sdkKey; }
    int DebuggerShownCount() const { return _debuggerShown; }

private:
    enum class Format { Interstitial = 0, Rewarded = 1 };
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
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 color{1.0f};
        bool visible = false;
    };

    FormatEvents EventsOf(Format format);
    void Load(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId, const std::string& placement);
    void Displayed(const ShownAd& ad);
    void SetBannerVisible(const std::string& adUnitId, bool visible);
    void Post(std::function<void()> callback);
    void PostAfterFrames(int frames, std::function<void()> callback);

    CallbackQueue& _mainThread;
    // Callbacks still queued when this service goes are dropped with it.
    std::shared_ptr<int> _guard = std::make_shared<int>(0);
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    bool _hasUserConsent = false;
    int _debuggerShown = 0;
    bool _fill = true;
    Ending _ending = Ending::Watched;
    bool _clickOnShow = false;
    double _revenue = 0.01;
    int _loadLatencyFrames = 0;
    AdConfiguration _configuration{"US", false};
    std::set<std::string> _ready[2];
    std::optional<ShownAd> _onScreen;
    std::map<std::string, Banner> _banners;
};

}  // namespace engine
