#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/hints/GetMoreHintsViewRefs.h"
#include "game/hints/HintsAtLevelViewRefs.h"
#include "game/hints/HintsSettings.h"

#include <string>

namespace game::hints {

// The hub of the hints: how many the player owns, how many the button shows, the hints used in the
// level and whether the get-more-hints offer is open. Every setter assigns and raises, with no check
// for a change. Additions saturate at the ends of the int range, so a huge grant never wraps.
class HintsFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"hints": every public field.
    void Describe(engine::FieldVisitor& visitor) const override;

    HintsFeature(HintsSettings settings, GetMoreHintsViewRefs getMoreRefs, HintsAtLevelViewRefs atLevelRefs);

    HintsSettings settings;
    GetMoreHintsViewRefs getMoreHintsViewRefs;
    HintsAtLevelViewRefs hintsAtLevelViewRefs;
    int lastHintsCount = 0;
    int hintsCount = 0;
    int visibleHintsCount = 0;
    bool isGetMoreHintsViewActive = false;
    int hintsUsedAtLevel = 0;
    float hintShakeDelay = 0.0f;

    // The offer opens or closes.
    engine::Event<> OnIsGetMoreHintsViewActiveSet;
    // hintsCount changed (lastHintsCount holds the value before).
    engine::Event<> OnHintsCountSet;
    // visibleHintsCount changed.
    engine::Event<> OnVisibleHintsCountSet;

    void SetGetMoreHintsViewActive(bool active);
    void SetHintsCount(int newHintsCount);
    void SetVisibleHintsCount(int newVisibleHintsCount);
    // Adds to hintsCount and raises OnHintsCountSet; with andVisible adds to visibleHintsCount too and
    // raises OnVisibleHintsCountSet.
    void AddHintsCount(int hintsCountDelta, bool andVisible);
    void AddVisibleHintsCount(int visibleHintsCountDelta);

    // The console command "hints": adds delta to both counts and answers the reply text.
    std::string AddHints(int delta);

    // a + b held within the int range.
    static int SaturatingAdd(int a, int b);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game::hints
