#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::ads {
class AdsFeature;
}
namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}

namespace game::clock {

class PauseFeature;
class TimerFeature;

// The countdown of a classic level. It starts when the board's items are set in a running level,
// shows its first value at once, waits the start delay, then ticks on every whole second of game
// time after it: a tick takes a second off unless the countdown is held, and a tick that finds no
// second left ends it (OnFinished). Ticks keep to whole seconds from the start, whatever the frame
// length, so a countdown of N seconds lasts N seconds within a frame. Game time stands still at
// time scale 0 and while the game gets no frames (in the background). An ad on screen holds the
// countdown: the ads hub's hold is written into the timer's _paused whenever it changes; so is the
// get-more-hints offer's being open, and so does the pause view, true when it opens and false when
// it closes. A level
// completing or failing resets the countdown (no seconds left); the lobby stops it and keeps its
// seconds. It answers the level's OnIsWaitingForContinue (the time-is-up offer is open, or the level
// waits for its answer), and a level lost at start-up waits no more.
class TimerLogic : public engine::Component {
public:
    // secondsPerItemPair × itemCount × 0.5 in single precision, rounded to the nearest whole second,
    // a half to the even one (22.5 → 22, 23.5 → 24).
    static int SecondsAtStart(float secondsPerItemPair, int itemCount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Phase { Stopped, Delay, Ticking };

    void TryStartTimer();
    void OnLevelStateSet();
    void ResetTimer();
    void StartCountdown();
    void StopCountdown() { _phase = Phase::Stopped; }
    void AdvanceCountdown();
    void Tick();
    // Ends the countdown when no second is left; true when it ended.
    bool FinishIfTimeIsUp();
    void FollowAdHold();
    void FollowGetMoreHintsHold();
    double GameTime() const;

    TimerFeature* _timer = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    ads::AdsFeature* _ads = nullptr;
    PauseFeature* _pause = nullptr;
    Phase _phase = Phase::Stopped;
    double _startedAt = 0.0;   // game time of the countdown's start
    double _nextTickAt = 0.0;  // seconds after the start at which the next tick is due
    bool _adHoldSeen = false;
    bool _getMoreHintsSeen = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
