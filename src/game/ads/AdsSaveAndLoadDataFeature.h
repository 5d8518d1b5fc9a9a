#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::ads {

class AdsFeature;
struct AdsStoredFields;

// Copies the ad counters between the hub and the ads' part of the stored record: from the record
// when enabled (a negative stored counter becomes 0, with a warning), back into it on the store's
// prepare-for-saving call and once more when disabled.
class AdsSaveAndLoadDataFeature : public engine::Component {
public:
    AdsSaveAndLoadDataFeature(AdsStoredFields& record, engine::Event<>& prepareDataForSaving);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    AdsFeature* _ads = nullptr;
    AdsStoredFields& _record;
    engine::Event<>& _prepareDataForSaving;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::ads
