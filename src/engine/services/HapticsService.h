#pragma once

#include <cstdint>

namespace engine {

enum class HapticFeedback { Selection = 0, LightImpact = 1, MediumImpact = 2, HeavyImpact = 3 };

const char* ToString(HapticFeedback feedback);

// Short haptic feedback of the device; a device without haptics plays nothing (no plain vibration in
// its place).
class HapticsService {
public:
    virtual ~HapticsService() = default;

    virtual bool IsSupported() const = 0;
    virtual void Play(HapticFeedback feedback) = 0;
    // Main thread, at the start of every frame, with the frame's number: what is played next is
    // played in that frame.
    virtual void BeginFrame(int64_t /*frame*/) {}
};

}  // namespace engine
