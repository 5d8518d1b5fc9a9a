#pragma once

#include "engine/core/Describable.h"
#include "engine/services/HapticsService.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// A desktop has no haptics: each feedback is logged and kept, so tests see what the game asked for,
// and the dump shows how many of each kind were played and the latest ones with their frames.
class LocalHapticsService : public HapticsService, public Describable {
public:
    // How many of the latest feedbacks the dump lists.
    static constexpr size_t kRecentCount = 20;

    struct Entry {
        int64_t frame = 0;
        HapticFeedback feedback = HapticFeedback::Selection;
    };

    bool IsSupported() const override { return true; }
    void Play(HapticFeedback feedback) override;
    void BeginFrame(int64_t frame) override { _frame = frame; }

    // "services"/"haptics": the count of each kind and the latest kRecentCount, oldest first.
    void Describe(FieldVisitor& visitor) const override;

    const std::vector<HapticFeedback>& Played() const { return _played; }
    const std::deque<Entry>& Recent() const { return _recent; }
    int Count(HapticFeedback feedback) const { return _counts[static_cast<size_t>(feedback)]; }
    void Clear();

private:
    std::vector<HapticFeedback> _played;
    std::deque<Entry> _recent;
    std::array<int, 4> _counts{};
    int64_t _frame = 0;
};

}  // namespace engine
