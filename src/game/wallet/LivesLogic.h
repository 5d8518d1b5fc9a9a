#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::wallet {

class LivesFeature;

// Answers the lives hub's requests (pay a life, change the real or the shown count, make lives
// unlimited) and the level hub's question whether the player is out of lives, pays a life for every
// failed level and for a lost level found in the record at start-up, grants maxLives at the first launch, and
// runs the per-second lives clock in real time (so also at time scale 0), each tick a whole second of
// real time after the one before, so the countdown never skips a second. Lives come back on the local wall
// clock: one per secondsForNextLife below maxLives, counted from lastUseTicks, which moves by whole
// intervals so the remainder carries over; after a long absence at most the missing lives come at
// once. The wall clock is read with its set backs undone (Clock::TrustedLocalNow): a clock set back
// takes no life and forgets no time waited, and setting it forward again pays nothing an untouched
// clock would not. The first launch fills the lives up to maxLives. Counts saturate at the int range.
class LivesLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartTimer();
    void Tick();
    void PayLife();
    void ChangeAmount(int delta);
    void ChangeVisibleAmount(int delta);
    void SetUnlimited();
    void MendClockSetBack(int64_t now);
    void TryAddLivesFromTimer(int64_t secondsPassed);
    void UpdateSecondsLeft(int64_t now);
    int64_t NowTicks() const;

    LivesFeature* _lives = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    bool _clockStarted = false;
    double _nextTickAt = 0.0;  // real time of the next tick
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
