/*
 * Holds the hint counts and the offer flag that the other hint classes share, and tells them of
 * each set through events. Values are stored before the event is raised, so a listener reads the
 * new state. The owned and the shown count move apart on purpose: the shown one can catch up
 * later.
 */
#include "game/hints/HintsFeature.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::hints {
namespace {

constexpr const char* kConsoleWord = "hints";

}  // namespace

HintsFeature::HintsFeature(HintsSettings settings_, GetMoreHintsViewRefs getMoreRefs,
                           HintsAtLevelViewRefs atLevelRefs)
    : settings(settings_), getMoreHintsViewRefs(getMoreRefs), hintsAtLevelViewRefs(atLevelRefs) {}

void HintsFeature::OnEnable() {
    if (auto* console = scene().runtime().console) {
        console->Register(kConsoleWord, 1,
                          "Adds hints. Print \"hints 100\" or any number u want to add some hints.",
                          [this](const std::vector<int>& a) { return AddHints(a[0]); });
    }
}

void HintsFeature::OnDisable() {
    if (auto* console = scene().runtime().console) {
        // The registered handler captures this, so it must not stay in the console after the
        // component is disabled.
        console->Unregister(kConsoleWord);
    }
}

// The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483640 + 100
// gives 2147483647.
int HintsFeature::SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void HintsFeature::SetGetMoreHintsViewActive(bool active) {
    isGetMoreHintsViewActive = active;
    OnIsGetMoreHintsViewActiveSet.Raise();
}

void HintsFeature::SetHintsCount(int newHintsCount) {
    lastHintsCount = hintsCount;
    hintsCount = newHintsCount;
    OnHintsCountSet.Raise();
}

void HintsFeature::SetVisibleHintsCount(int newVisibleHintsCount) {
    visibleHintsCount = newVisibleHintsCount;
    OnVisibleHintsCountSet.Raise();
}

// Without andVisible the shown count stays behind until someone calls AddVisibleHintsCount, as the
// offer's logic does when flown hints land.
void HintsFeature::AddHintsCount(int hintsCountDelta, bool andVisible) {
    lastHintsCount = hintsCount;
    hintsCount = SaturatingAdd(hintsCount, hintsCountDelta);
    OnHintsCountSet.Raise();
    if (andVisible) {
        AddVisibleHintsCount(hintsCountDelta);
    }
}

void HintsFeature::AddVisibleHintsCount(int visibleHintsCountDelta) {
    visibleHintsCount = SaturatingAdd(visibleHintsCount, visibleHintsCountDelta);
    OnVisibleHintsCountSet.Raise();
}

std::string HintsFeature::AddHints(int delta) {
    AddHintsCount(delta, true);
    return fmt::format("{0} hints were added!", delta);
}

}  // namespace game::hints
