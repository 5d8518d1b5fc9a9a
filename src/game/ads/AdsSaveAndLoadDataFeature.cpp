/*
 * Moves three counters between the hub and the stored record. While the component is enabled the
 * hub holds the live values, and the record catches up only when CopyToRecord runs.
 */
#include "game/ads/AdsSaveAndLoadDataFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/AdsStoredFields.h"

namespace game::ads {
namespace {

int Counter(const char* name, int stored) {
    if (stored < 0) {
        engine::Log::Warning("Ads: the stored {} is {}; it counts from 0", name, stored);
        return 0;
    }
    return stored;
}

}  // namespace

AdsSaveAndLoadDataFeature::AdsSaveAndLoadDataFeature(AdsStoredFields& record,
                                                     engine::Event<>& prepareDataForSaving)
    : _record(record), _prepareDataForSaving(prepareDataForSaving) {}

void AdsSaveAndLoadDataFeature::Awake() {
    _ads = scene().Find<AdsFeature>();
}

void AdsSaveAndLoadDataFeature::OnEnable() {
    _subscriptions.push_back(_prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    // Replaces the hub's counters, so anything counted there before this point is lost.
    CopyFromRecord();
}

void AdsSaveAndLoadDataFeature::OnDisable() {
    _subscriptions.clear();
    // Counts added since the last save call would otherwise stay out of the record; this fills the
    // record but does not ask for a save.
    CopyToRecord();
}

void AdsSaveAndLoadDataFeature::CopyFromRecord() {
    _ads->adClickedTimes = Counter("adClickedTimes", _record.adClickedTimes);
    _ads->rewardedWatchedTimes = Counter("rewardedWatchedTimes", _record.rewardedWatchedTimes);
    _ads->adWatchedTimes = Counter("adWatchedTimes", _record.adWatchedTimes);
}

void AdsSaveAndLoadDataFeature::CopyToRecord() {
    _record.adClickedTimes = _ads->adClickedTimes;
    _record.rewardedWatchedTimes = _ads->rewardedWatchedTimes;
    _record.adWatchedTimes = _ads->adWatchedTimes;
}

}  // namespace game::ads
