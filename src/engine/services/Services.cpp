/*
 * Builds the local set of services around one callback queue, drives them once a frame and lets
 * the app swap most of them at run time. Update delivers queued callbacks before it advances the
 * ad timers. Describe walks the services through ForEachService and picks out the describable ones
 * at run time, so a replacement is dumped without registering anywhere.
 */
#include "engine/services/Services.h"

#include "engine/core/Describable.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalAddressOpener.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalAudioService.h"
#include "engine/services/LocalConnectivityService.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/services/LocalMetricsService.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/services/LocalSocialEventsService.h"

#include <type_traits>
#include <utility>

namespace engine {
namespace {

// Keeps the current service when the replacement is null, because the accessors dereference their
// pointers unchecked. Otherwise the assignment destroys the old service, and references taken
// earlier from an accessor become invalid.
template <class T>
void Swap(std::unique_ptr<T>& current, std::unique_ptr<T> replacement) {
    if (replacement) {
        current = std::move(replacement);
    }
}

}  // namespace

Services::Services()
    : _ads(std::make_unique<LocalAdService>(_mainThread)),
      _purchases(std::make_unique<LocalPurchaseService>(_mainThread)),
      _metrics(std::make_unique<LocalMetricsService>()),
      _analytics(std::make_unique<LocalAnalyticsService>(_mainThread)),
      _attribution(std::make_unique<LocalAttributionService>(_mainThread)),
      _socialEvents(std::make_unique<LocalSocialEventsService>(_mainThread)),
      _haptics(std::make_unique<LocalHapticsService>()),
      _connectivity(std::make_unique<LocalConnectivityService>()),
      _audio(std::make_unique<LocalAudioService>()),
      _addresses(std::make_unique<LocalAddressOpener>()),
      _http(std::make_unique<HttpClient>(_mainThread)) {}

// Defaulted here rather than in the header, where the service types are only forward declared and
// unique_ptr could not delete them.
Services::~Services() = default;

template <class Visit>
void Services::ForEachService(Visit&& visit) const {
    visit(_ads.get());
    visit(_purchases.get());
    visit(_metrics.get());
    visit(_analytics.get());
    visit(_attribution.get());
    visit(_socialEvents.get());
    visit(_haptics.get());
    visit(_connectivity.get());
    visit(_audio.get());
    visit(_http.get());
    visit(_addresses.get());
}

void Services::Update(double realSeconds, int64_t frame) {
    // Runs before the ad timers move, so whatever they post during this call waits for the next
    // Update.
    _mainThread.Deliver();
    _haptics->BeginFrame(frame);
    _ads->AdvanceRealTime(realSeconds);
}

void Services::Describe(FieldVisitor& visitor) const {
    ForEachService([&visitor](const auto* service) {
        using Service = std::remove_cv_t<std::remove_pointer_t<decltype(service)>>;
        // dynamic_cast to an unrelated class compiles only from a polymorphic type, so a service
        // without virtual functions is skipped at compile time.
        if constexpr (std::is_polymorphic_v<Service>) {
            // The service interfaces need not derive from Describable, so this casts sideways on
            // the actual object. LocalHapticsService inherits both and is described;
            // LocalMetricsService does not, gives null and is passed over.
            if (const auto* describable = dynamic_cast<const Describable*>(service)) {
                describable->Describe(visitor);
            }
        }
    });
}

void Services::Restart() {
    _ads->Restart();
}

std::vector<Scene*> Services::Overlays() const {
    std::vector<Scene*> scenes;
    // A null scene is left out, so callers get an empty list or a single entry and never a null
    // pointer.
    if (Scene* ads = _ads->OverlayScene()) {
        scenes.push_back(ads);
    }
    return scenes;
}

void Services::Replace(std::unique_ptr<AdService> service) {
    Swap(_ads, std::move(service));
}
void Services::Replace(std::unique_ptr<PurchaseService> service) {
    Swap(_purchases, std::move(service));
}
void Services::Replace(std::unique_ptr<MetricsService> service) {
    Swap(_metrics, std::move(service));
}
void Services::Replace(std::unique_ptr<AnalyticsService> service) {
    Swap(_analytics, std::move(service));
}
void Services::Replace(std::unique_ptr<AttributionService> service) {
    Swap(_attribution, std::move(service));
}
void Services::Replace(std::unique_ptr<SocialEventsService> service) {
    Swap(_socialEvents, std::move(service));
}
void Services::Replace(std::unique_ptr<HapticsService> service) {
    Swap(_haptics, std::move(service));
}
void Services::Replace(std::unique_ptr<ConnectivityService> service) {
    Swap(_connectivity, std::move(service));
}
void Services::Replace(std::unique_ptr<AudioService> service) {
    Swap(_audio, std::move(service));
}
void Services::Replace(std::unique_ptr<AddressOpener> service) {
    Swap(_addresses, std::move(service));
}

}  // namespace engine
