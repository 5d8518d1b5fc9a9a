/*
 * Moves three ad counters between the hub, where they change during play, and the stored record.
 * Enabling loads them; a save request or disabling writes them back, so a change made in between
 * stays out of the record until the next copy.
 */
#include "game/ads/AdsSaveAndLoadDataFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/AdsStoredFields.h"

namespace game::ads {
namespace {

// Mends negative values only: a stored -3 is logged, reported under the counter's name and becomes
// 0, while 7 passes unchanged.
int Counter(const engine::Scene& scene, const char* name, int stored) {
    if (stored < 0) {
        engine::Log::Warning("Ads: the stored {} is {}; it counts from 0", name, stored);
        engine::RecordMends::Report(scene, name);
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
    CopyFromRecord();
}

void AdsSaveAndLoadDataFeature::OnDisable() {
    _subscriptions.clear();
    // Keeps the counts gained since the last save request. It reads the hub, which must therefore
    // still exist when this component is disabled.
    CopyToRecord();
}

void AdsSaveAndLoadDataFeature::CopyFromRecord() {
    _ads->adClickedTimes = Counter(scene(), "adClickedTimes", _record.adClickedTimes);
    _ads->rewardedWatchedTimes = Counter(scene(), "rewardedWatchedTimes", _record.rewardedWatchedTimes);
    _ads->adWatchedTimes = Counter(scene(), "adWatchedTimes", _record.adWatchedTimes);
}

void AdsSaveAndLoadDataFeature::CopyToRecord() {
    _record.adClickedTimes = _ads->adClickedTimes;
    _record.rewardedWatchedTimes = _ads->rewardedWatchedTimes;
    _record.adWatchedTimes = _ads->adWatchedTimes;
}

}  // namespace game::ads
