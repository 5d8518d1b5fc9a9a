/*
 * Holds the level timer's shared state and turns requests about its two views into events that
 * other components act on. TimerLogic counts the seconds down in it, and TimerViewLogic draws the
 * label from it. Enabling loads the lasting fields from the stored record; from then on the fields
 * lead, and the record gets them back when the store prepares a write and on disabling. A change
 * of the waiting flag or the bought count also asks for a save.
 */
#include "game/clock/TimerFeature.h"

#include "engine/core/Log.h"
#include "engine/store/RecordMends.h"
#include "game/clock/ClockStoredFields.h"

namespace game::clock {
namespace {

// A stored count of seconds the game can use: negative, or longer than any countdown, is a record
// it did not write.
int UsableSeconds(const engine::Scene& scene, int stored) {
    // A stored 86400 is kept and 86401 becomes 0. With 0 and no continuation awaited, TimerLogic
    // gives the level its full countdown again.
    if (stored < 0 || stored > kMostTimerSeconds) {
        engine::Log::Warning("Timer: the record holds {} s left on the level timer; taken as 0", stored);
        engine::RecordMends::Report(scene, "timerSeconds");
        return 0;
    }
    return stored;
}

int UsableCount(const engine::Scene& scene, int stored) {
    if (stored < 0) {
        engine::Log::Warning("Timer: the record counts {} bought continuations; taken as 0", stored);
        engine::RecordMends::Report(scene, "additionalTimeBoughtTimes");
        return 0;
    }
    return stored;
}

}  // namespace

TimerFeature::TimerFeature(TimerSettings timerSettings, TimerViewRefs viewRefs, TimeIsUpViewRefs timeIsUpRefs,
                           ClockStoredFields& record, engine::Event<>& prepareDataForSaving,
                           engine::Event<>& requestSave)
    : settings(timerSettings),
      timerViewRefs(viewRefs),
      timeIsUpViewRefs(timeIsUpRefs),
      _record(record),
      _prepareDataForSaving(prepareDataForSaving),
      _requestSave(requestSave) {}

void TimerFeature::ShowTimer() {
    if (isTimerViewActive) {
        return;
    }
    // Set before the events, so a handler that asks for the show again returns at the guard, and
    // one that asks for a refresh gets it.
    isTimerViewActive = true;
    OnShowTimer.Raise();
    OnRefreshTimer.Raise();
}

void TimerFeature::HideTimer() {
    if (!isTimerViewActive) {
        return;
    }
    isTimerViewActive = false;
    OnHideTimer.Raise();
}

void TimerFeature::RefreshTimer() {
    if (isTimerViewActive) {
        OnRefreshTimer.Raise();
    }
}

void TimerFeature::ShowTimeIsUpView() {
    if (isTimeIsUpViewActive) {
        return;
    }
    isTimeIsUpViewActive = true;
    OnShowTimeIsUpView.Raise();
    OnRefreshTimeIsUpView.Raise();
}

void TimerFeature::HideTimeIsUpView() {
    if (!isTimeIsUpViewActive) {
        return;
    }
    isTimeIsUpViewActive = false;
    OnHideTimeIsUpView.Raise();
}

void TimerFeature::RefreshTimeIsUpView() {
    if (isTimeIsUpViewActive) {
        OnRefreshTimeIsUpView.Raise();
    }
}

void TimerFeature::SetWaitingForContinue(bool waiting) {
    waitingForContinue = waiting;
    RequestSaveOnLastingChange();
}

void TimerFeature::OnEnable() {
    CopyFromRecord();
    // Subscribed after the load, so a write by the store finds loaded values in the fields, not
    // the defaults.
    _subscriptions.push_back(_prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
}

void TimerFeature::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void TimerFeature::Start() {
    OnIsGetMoreHintsViewActive.ReportIfUnanswered();
}

void TimerFeature::Update() {
    // Catches direct writes to the public fields, such as TimerLogic clearing waitingForContinue
    // when the saved level is lost.
    RequestSaveOnLastingChange();
}

void TimerFeature::CopyFromRecord() {
    timerSecondsLeft = UsableSeconds(scene(), _record.timerSeconds);
    additionalTimeBoughtTimes = UsableCount(scene(), _record.additionalTimeBoughtTimes);
    waitingForContinue = _record.waitingForContinue;
    // Loaded values count as already seen; otherwise a record with the flag set would ask for a
    // save on the first look.
    _seenWaitingForContinue = waitingForContinue;
    _seenAdditionalTimeBoughtTimes = additionalTimeBoughtTimes;
}

void TimerFeature::CopyToRecord() {
    // The seconds go along with each write but do not ask for one, so a running countdown causes
    // no save per tick.
    _record.timerSeconds = timerSecondsLeft;
    _record.additionalTimeBoughtTimes = additionalTimeBoughtTimes;
    _record.waitingForContinue = waitingForContinue;
}

void TimerFeature::RequestSaveOnLastingChange() {
    // A kill while the time-is-up offer is open must find the flag stored, or the next launch would
    // continue the level for free; a bought continuation must not be sold twice.
    if (waitingForContinue == _seenWaitingForContinue &&
        additionalTimeBoughtTimes == _seenAdditionalTimeBoughtTimes) {
        return;
    }
    // Noted before the event is raised, so a handler that leads back here finds nothing new and
    // does not raise it again.
    _seenWaitingForContinue = waitingForContinue;
    _seenAdditionalTimeBoughtTimes = additionalTimeBoughtTimes;
    _requestSave.Raise();
}

}  // namespace game::clock
