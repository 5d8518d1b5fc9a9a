/*
 * Maps each haptic feedback kind to a fixed lower-case name, with static text the caller needn't
 * free.
 */
#include "engine/services/HapticsService.h"

namespace engine {

const char* ToString(HapticFeedback feedback) {
    switch (feedback) {
        case HapticFeedback::Selection:
            return "selection";
        case HapticFeedback::LightImpact:
            return "light impact";
        case HapticFeedback::MediumImpact:
            return "medium impact";
        case HapticFeedback::HeavyImpact:
            return "heavy impact";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace engine
