/*
 * Logs each feedback, then appends it, so repeats are kept in order.
 */
#include "engine/services/LocalHapticsService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalHapticsService::Play(HapticFeedback feedback) {
    Log::Info("Haptics: {}", ToString(feedback));
    _played.push_back(feedback);
}

}  // namespace engine
