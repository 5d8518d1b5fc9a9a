#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/ads/EnumAdPlacementType.h"
#include "game/ads/EnumAdType.h"

namespace game::ads {

// The hub of advertising. Until the ad gate and the ad network are in, no ad is ever ready and a
// request shows nothing, so every offer that pays with an ad keeps its ad button disabled.
class AdsFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"ads": the last ad shown and its placement.
    void Describe(engine::FieldVisitor& visitor) const override;

    engine::Event<EnumAdType> OnLoaded;
    engine::Event<bool> OnWatched;

    EnumAdType lastAdType = EnumAdType::None;
    EnumAdPlacementType lastAdPlacement = EnumAdPlacementType::None;
    // An ad passed the gate and has not ended yet (closed, or failed to display). The level countdown
    // holds while it is set, for both types.
    bool _paused = false;

    bool AdReady(EnumAdType, EnumAdPlacementType) const { return false; }
    bool AdLoaded(EnumAdType) const { return false; }
    bool AdCanBeShownIfLoaded(EnumAdType, EnumAdPlacementType) const { return false; }
    void TryShowAd(EnumAdType, EnumAdPlacementType) {}
};

}  // namespace game::ads
