#pragma once

#include "engine/core/Event.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace engine {

class Scene;

// How a full-screen ad left the screen, as far as the network tells.
enum class AdEnding {
    Unknown = 0,          // still on screen, or the network does not say
    WatchedToTheEnd = 1,  // its countdown ran out: a rewarded ad has earned its reward
    ClosedEarly = 2,      // closed before its countdown ran out: a rewarded ad pays nothing
};

// One shown ad as the mediation reports it with its revenue.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    // In US dollars; -1 when the network does not say.
    double revenue = -1.0;
    // The network's number of this showing, never reused in a run; 0 when it does not number them.
    int64_t showing = 0;
    AdEnding ending = AdEnding::Unknown;
};

struct AdReward {
    std::string label;
    int amount = 0;
    // The showing that earned it (AdInfo::showing); 0 when the network does not say.
    int64_t showing = 0;
};

enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };

// What the service learnt about the user when it initialised.
struct AdConfiguration {
    std::string countryCode;
    // Consent rules apply to this user (the game then asks unless consent is recorded).
    bool consentDialogApplies = false;
};

// The ad mediation service: interstitial, rewarded and banner ads by ad unit id, and the user's
// consent. Every callback is raised on the main thread in a frame after the call that caused it.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the service once; OnInitialized follows. Loads before it fail.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;
    // Meaningful once initialised.
    virtual AdConfiguration Configuration() const = 0;
    // Consent is recorded by the service, not by the game. A change of it raises OnConsentChanged.
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    // What may leave the device about the user (analytics, attribution): false until the service has
    // initialised; then true when consent rules do not apply to the user or consent is recorded. It
    // changes only on OnInitialized, OnConsentChanged and a restart.
    bool TrackingAllowed() const {
        return IsInitialized() && (!Configuration().consentDialogApplies || HasUserConsent());
    }

    // Full-screen ads: one load gives one show; showing an ad that is not ready fails to display.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId, const std::string& placement) = 0;

    // The banner loads when created and stays hidden until shown.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // The details of the unit's ad now loaded or on screen (else the last one shown); revenue -1 and
    // no placement when the unit has had none.
    virtual AdInfo CurrentAdInfo(const std::string& adUnitId) const {
        return AdInfo{adUnitId, "", "", -1.0, 0, AdEnding::Unknown};
    }

    // The service's own timers (load latency, countdowns) move on by one frame of real time; the
    // runtime calls it at the start of every frame, after handing over the queued callbacks.
    virtual void AdvanceRealTime(double realSeconds) { (void)realSeconds; }
    // A new launch of the program on the same runtime: nothing is initialised, loaded or on screen,
    // and callbacks still queued are dropped. What the service records (consent) stays.
    virtual void Restart() {}
    // The scene the service shows its ads on, drawn above every game scene and hit-tested first, while
    // it shows something; else null.
    virtual Scene* OverlayScene() const { return nullptr; }

    Event<> OnInitialized;
    // The recorded consent changed (HasUserConsent tells to what).
    Event<> OnConsentChanged;
    // Arguments: ad unit id, then the error code or the ad's details.
    Event<const std::string&> OnInterstitialLoaded;
    Event<const std::string&, int> OnInterstitialLoadFailed;
    Event<const std::string&, int> OnInterstitialDisplayFailed;
    Event<const std::string&> OnInterstitialDisplayed;
    Event<const std::string&> OnInterstitialClicked;
    Event<const std::string&> OnInterstitialHidden;
    Event<const std::string&, const AdInfo&> OnInterstitialRevenuePaid;

    Event<const std::string&> OnRewardedLoaded;
    Event<const std::string&, int> OnRewardedLoadFailed;
    Event<const std::string&, int> OnRewardedDisplayFailed;
    Event<const std::string&> OnRewardedDisplayed;
    Event<const std::string&> OnRewardedClicked;
    Event<const std::string&, const AdReward&> OnRewardedReceivedReward;
    Event<const std::string&> OnRewardedHidden;
    Event<const std::string&, const AdInfo&> OnRewardedRevenuePaid;

    Event<const std::string&> OnBannerLoaded;
    Event<const std::string&, int> OnBannerLoadFailed;
};

}  // namespace engine
