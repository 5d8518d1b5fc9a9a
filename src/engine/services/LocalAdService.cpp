#include "engine/services/LocalAdService.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {
namespace {

const char* FormatName(int format) {
    return format == 0 ? "interstitial" : "rewarded";
}

}  // namespace

LocalAdService::LocalAdService(CallbackQueue& mainThread) : _mainThread(mainThread) {}

void LocalAdService::Post(std::function<void()> callback) {
    _mainThread.Post(_guard, std::move(callback));
}

void LocalAdService::PostAfterFrames(int frames, std::function<void()> callback) {
    if (frames <= 0) {
        Post(std::move(callback));
        return;
    }
    // Each delivery posts the next one, so the callback waits one frame per step.
    Post([this, frames, callback = std::move(callback)]() mutable {
        PostAfterFrames(frames - 1, std::move(callback));
    });
}

void LocalAdService::Initialize() {
    if (_initializing || _initialized) {
        return;
    }
    _initializing = true;
    Log::Info("Local ads: initialising");
    Post([this] {
        _initialized = true;
        OnInitialized.Raise();
    });
}

void LocalAdService::ShowMediationDebugger() {
    ++_debuggerShown;
    Log::Info("Local ads: mediation debugger (network '{}', fill {})", NetworkName, _fill);
}

LocalAdService::FormatEvents LocalAdService::EventsOf(Format format) {
    if (format == Format::Interstitial) {
        return {OnInterstitialLoaded,     OnInterstitialLoadFailed, OnInterstitialDisplayFailed,
                OnInterstitialDisplayed,  OnInterstitialClicked,    OnInterstitialHidden,
                OnInterstitialRevenuePaid};
    }
    return {OnRewardedLoaded,  OnRewardedLoadFailed, OnRewardedDisplayFailed, OnRewardedDisplayed,
            OnRewardedClicked, OnRewardedHidden,     OnRewardedRevenuePaid};
}

void LocalAdService::Load(Format format, const std::string& adUnitId) {
    const int error = !_initialized ? NotInitializedError : (_fill ? 0 : NoFillError);
    PostAfterFrames(_loadLatencyFrames, [this, format, adUnitId, error] {
        if (error != 0) {
            EventsOf(format).loadFailed.Raise(adUnitId, error);
            return;
        }
        _ready[static_cast<int>(format)].insert(adUnitId);
        EventsOf(format).loaded.Raise(adUnitId);
    });
}

bool LocalAdService::IsReady(Format format, const std::string& adUnitId) const {
    return _ready[static_cast<int>(format)].count(adUnitId) > 0;
}

void LocalAdService::Show(Format format, const std::string& adUnitId, const std::string& placement) {
    int error = 0;
    if (_onScreen) {
        error = AlreadyShowingError;
    } else if (!IsReady(format, adUnitId)) {
        error = NotReadyError;
    }
    if (error == 0) {
        // A shown ad is used up, even one that then fails to display.
        _ready[static_cast<int>(format)].erase(adUnitId);
        if (_ending == Ending::FailedToDisplay) {
            error = DisplayFailedError;
        }
    }
    if (error != 0) {
        Log::Info("Local ads: {} '{}' at '{}' fails to display ({})", FormatName(static_cast<int>(format)),
                  adUnitId, placement, error);
        Post([this, format, adUnitId, error] { EventsOf(format).displayFailed.Raise(adUnitId, error); });
        return;
    }
    Log::Info("Local ads: showing {} '{}' at '{}'", FormatName(static_cast<int>(format)), adUnitId,
              placement);
    ShownAd ad{format, adUnitId, placement};
    _onScreen = ad;
    Post([this, ad] { Displayed(ad); });
}

void LocalAdService::Displayed(const ShownAd& ad) {
    FormatEvents events = EventsOf(ad.format);
    events.displayed.Raise(ad.adUnitId);
    events.revenuePaid.Raise(ad.adUnitId, AdInfo{ad.adUnitId, NetworkName, ad.placement, _revenue});
    if (_clickOnShow) {
        events.clicked.Raise(ad.adUnitId);
    }
    if (_ending == Ending::Watched || _ending == Ending::ClosedEarly) {
        CloseShownAd(_ending == Ending::Watched);
    }
}

void LocalAdService::CloseShownAd(bool rewardEarned) {
    if (!_onScreen) {
        return;
    }
    ShownAd ad = std::move(*_onScreen);
    _onScreen.reset();
    Log::Info("Local ads: {} '{}' closed{}", FormatName(static_cast<int>(ad.format)), ad.adUnitId,
              rewardEarned ? " after its reward" : "");
    Post([this, ad, rewardEarned] {
        if (ad.format == Format::Rewarded && rewardEarned) {
            OnRewardedReceivedReward.Raise(ad.adUnitId, AdReward{"reward", 1});
        }
        EventsOf(ad.format).hidden.Raise(ad.adUnitId);
    });
}

void LocalAdService::SendReward(const std::string& adUnitId) {
    Post([this, adUnitId] { OnRewardedReceivedReward.Raise(adUnitId, AdReward{"reward", 1}); });
}

void LocalAdService::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    _banners[adUnitId].position = position;
    const int error = !_initialized ? NotInitializedError : (_fill ? 0 : NoFillError);
    Post([this, adUnitId, error] {
        if (error != 0) {
            OnBannerLoadFailed.Raise(adUnitId, error);
        } else {
            OnBannerLoaded.Raise(adUnitId);
        }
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
}

bool LocalAdService::BannerVisible(const std::string& adUnitId) const {
    auto it = _banners.find(adUnitId);
    return it != _banners.end() && it->second.visible;
}

}  // namespace engine
