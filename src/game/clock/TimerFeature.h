#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/clock/TimeIsUpViewRefs.h"
#include "game/clock/TimerSettings.h"
#include "game/clock/TimerViewRefs.h"

#include <vector>

namespace game::clock {

struct ClockStoredFields;

// The hub of the level timer: the countdown's seconds, whether the level waits for a continuation,
// the show, hide and refresh requests of the timer label and of the time-is-up view, and the events
// of the countdown. It keeps its lasting fields in the clock's part of the stored record itself.
class TimerFeature : public engine::Component, public engine::Describable {
public:
    // `record` is loaded before the hub is enabled; `prepareDataForSaving` is the store's call to
    // write into it; `requestSave` asks for a write at the end of the frame.
    TimerFeature(TimerSettings settings, TimerViewRefs viewRefs, TimeIsUpViewRefs timeIsUpRefs,
                 ClockStoredFields& record, engine::Event<>& prepareDataForSaving,
                 engine::Event<>& requestSave);

    // "hubs"/"timer": every field, the countdown's hold (_paused), the text the label shows and the
    // time-is-up offer as drawn (its labels with their alpha, its buttons).
    void Describe(engine::FieldVisitor& visitor) const override;

    engine::Event<> OnShowTimer;
    engine::Event<> OnHideTimer;
    engine::Event<> OnRefreshTimer;
    engine::Event<> OnShowTimeIsUpView;
    engine::Event<> OnHideTimeIsUpView;
    engine::Event<> OnRefreshTimeIsUpView;
    // Raised by the countdown: it ended with no seconds left; the start delay passed and ticking
    // begins; timerSecondsLeft has a value to show (also once when a countdown begins).
    engine::Event<> OnFinished;
    engine::Event<> OnStarted;
    engine::Event<> OnUpdated;
    // Whether the get-more-hints offer is open: the countdown holds meanwhile. The hints, built on
    // the clock, answer; without an answer it never holds.
    engine::Request<bool()> OnIsGetMoreHintsViewActive{
        "Timer: nothing answers whether the get-more-hints offer is open; the countdown takes it as closed",
        false};

    TimerSettings settings;
    TimerViewRefs timerViewRefs;
    TimeIsUpViewRefs timeIsUpViewRefs;
    int timerSecondsAtStart = 0;  // recomputed at every countdown start
    int timerSecondsLeft = 0;     // stored
    // The countdown of the current level reached zero and the level waits for a bought
    // continuation; stored, and saved at the end of the frame in which it changes.
    bool waitingForContinue = false;
    bool isTimeIsUpViewActive = false;
    bool isTimerViewActive = false;
    // Continuations bought in the current level; stored, and saved at the end of the frame in which
    // it changes.
    int additionalTimeBoughtTimes = 0;
    // While set, the countdown's ticks take no second off. One flag, not a count of reasons: the
    // timer logic writes it for every pause source, and the last write wins. Never stored.
    bool _paused = false;

    // Each guards on its active flag, so a repeated show or hide does nothing. A show raises its
    // show event, then its refresh event; a refresh is raised only while the view is active.
    void ShowTimer();
    void HideTimer();
    void RefreshTimer();
    void ShowTimeIsUpView();
    void HideTimeIsUpView();
    void RefreshTimeIsUpView();
    // Writes waitingForContinue and, when it changed, asks for a save at once: a kill right after the
    // offer opens must find the level waiting, and one right after a continuation must not.
    void SetWaitingForContinue(bool waiting);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A request still unanswered by the first frame is logged once.
    void Start() override;
    void Update() override;

private:
    void CopyFromRecord();
    void CopyToRecord();
    // Asks for a save when a field whose change must not be lost to a kill has changed since the last
    // look, by whoever wrote it.
    void RequestSaveOnLastingChange();

    ClockStoredFields& _record;
    engine::Event<>& _prepareDataForSaving;
    engine::Event<>& _requestSave;
    bool _seenWaitingForContinue = false;
    int _seenAdditionalTimeBoughtTimes = 0;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
