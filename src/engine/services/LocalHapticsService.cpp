/*
 * Records each played feedback three ways: a full history, a counter per kind and a short window
 * stamped with the current frame. Describe reads only the counters and the window.
 */
#include "engine/services/LocalHapticsService.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sets which kinds the dump counts and in what order. The enum values also index _counts, so a new
// kind needs an entry here and a larger array.
constexpr std::array<HapticFeedback, 4> kKinds = {HapticFeedback::Selection, HapticFeedback::LightImpact,
                                                  HapticFeedback::MediumImpact, HapticFeedback::HeavyImpact};

}  // namespace

void LocalHapticsService::Play(HapticFeedback feedback) {
    Log::Info("Haptics: {}", ToString(feedback));
    _played.push_back(feedback);
    ++_counts[static_cast<size_t>(feedback)];
    _recent.push_back({_frame, feedback});
    // The 21st entry pushes out the oldest, while _played keeps growing until Clear.
    if (_recent.size() > kRecentCount) {
        _recent.pop_front();
    }
}

// Leaves _frame alone, so later entries still carry the current frame number.
void LocalHapticsService::Clear() {
    _played.clear();
    _recent.clear();
    _counts.fill(0);
}

void LocalHapticsService::Describe(FieldVisitor& visitor) const {
    visitor.Object("services", [&] {
        visitor.Object("haptics", [&] {
            visitor.Object("counts", [&] {
                for (HapticFeedback kind : kKinds) {
                    visitor.Int(ToString(kind), Count(kind));
                }
            });
            visitor.List("recent", [&] {
                for (const Entry& entry : _recent) {
                    visitor.Object({}, [&] {
                        visitor.Int("frame", entry.frame);
                        visitor.String("feedback", ToString(entry.feedback));
                    });
                }
            });
        });
    });
}

}  // namespace engine
