#pragma once

#include "engine/services/CallbackQueue.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AdService;
class AddressOpener;
class AnalyticsService;
class AttributionService;
class AudioService;
class ConnectivityService;
class FieldVisitor;
class HapticsService;
class HttpClient;
class MetricsService;
class PurchaseService;
class Scene;
class SocialEventsService;

// The outside services of one running program, each behind its interface. It starts with the local
// implementations; the app may replace any of them (build the new one on MainThread()). Update, run at
// the start of every frame, hands the callbacks and HTTP results of earlier frames to game code.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    AdService& Ads() { return *_ads; }
    const AdService& Ads() const { return *_ads; }
    PurchaseService& Purchases() { return *_purchases; }
    MetricsService& Metrics() { return *_metrics; }
    AnalyticsService& Analytics() { return *_analytics; }
    AttributionService& Attribution() { return *_attribution; }
    SocialEventsService& SocialEvents() { return *_socialEvents; }
    HapticsService& Haptics() { return *_haptics; }
    ConnectivityService& Connectivity() { return *_connectivity; }
    const ConnectivityService& Connectivity() const { return *_connectivity; }
    AudioService& Audio() { return *_audio; }
    HttpClient& Http() { return *_http; }
    // Web addresses opened in the user's browser (recorded only, until the app sets a desktop one).
    AddressOpener& Addresses() { return *_addresses; }
    const AddressOpener& Addresses() const { return *_addresses; }

    // Replaces one service; callbacks the old one had queued are dropped with it. Null is ignored.
    void Replace(std::unique_ptr<AdService> service);
    void Replace(std::unique_ptr<PurchaseService> service);
    void Replace(std::unique_ptr<MetricsService> service);
    void Replace(std::unique_ptr<AnalyticsService> service);
    void Replace(std::unique_ptr<AttributionService> service);
    void Replace(std::unique_ptr<SocialEventsService> service);
    void Replace(std::unique_ptr<HapticsService> service);
    void Replace(std::unique_ptr<ConnectivityService> service);
    void Replace(std::unique_ptr<AudioService> service);
    void Replace(std::unique_ptr<AddressOpener> service);

    // The queue through which every service reaches game code on the main thread.
    CallbackQueue& MainThread() { return _mainThread; }
    // Main thread, once a frame (the frame-th): runs the callbacks queued before this call, then lets
    // the services' own timers (the ad network's loads and countdowns) move on by the frame's real
    // length.
    void Update(double realSeconds = 0.0, int64_t frame = 0);
    // A new launch of the program on the same runtime: the services start afresh.
    void Restart();
    // The scenes services show on screen themselves (the ad network's), above every game scene.
    std::vector<Scene*> Overlays() const;
    // Every service that is an engine::Describable describes itself, each under the sections it
    // names ("adNetwork", "services"/"haptics"), so dumps show a new one with no code of theirs.
    void Describe(FieldVisitor& visitor) const;

private:
    // Calls visit with a pointer to each service, in the order of the members. A service added to
    // this class is listed there too, or the dumps never show it.
    template <class Visit>
    void ForEachService(Visit&& visit) const;

    // Declared first so that it outlives every service that posts to it.
    CallbackQueue _mainThread;
    std::unique_ptr<AdService> _ads;
    std::unique_ptr<PurchaseService> _purchases;
    std::unique_ptr<MetricsService> _metrics;
    std::unique_ptr<AnalyticsService> _analytics;
    std::unique_ptr<AttributionService> _attribution;
    std::unique_ptr<SocialEventsService> _socialEvents;
    std::unique_ptr<HapticsService> _haptics;
    std::unique_ptr<ConnectivityService> _connectivity;
    std::unique_ptr<AudioService> _audio;
    std::unique_ptr<AddressOpener> _addresses;
    std::unique_ptr<HttpClient> _http;
};

}  // namespace engine
