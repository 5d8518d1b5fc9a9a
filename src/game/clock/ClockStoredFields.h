#pragma once

namespace game::clock {

// The level clock's fields of the stored record.
struct ClockStoredFields {
    int timerSeconds = 0;
    int additionalTimeBoughtTimes = 0;
    bool waitingForContinue = false;  // the game was left on the time-is-up offer

    template <class V>
    void VisitFields(V& v) {
        v("timerSeconds", timerSeconds);
        v("additionalTimeBoughtTimes", additionalTimeBoughtTimes);
        v("waitingForContinue", waitingForContinue);
    }
};

}  // namespace game::clock
