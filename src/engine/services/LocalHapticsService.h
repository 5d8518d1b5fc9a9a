#pragma once

#include "engine/services/HapticsService.h"

#include <vector>

namespace engine {

// A desktop has no haptics: each feedback is logged and kept, so tests see what the game asked for.
class LocalHapticsService : public HapticsService {
public:
    bool IsSupported() const override { return true; }
    void Play(HapticFeedback feedback) override;

    const std::vector<HapticFeedback>& Played() const { return _played; }
    void Clear() { _played.clear(); }

private:
    std::vector<HapticFeedback> _played;
};

}  // namespace engine
