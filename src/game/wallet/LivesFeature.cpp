/*
 * Holds the state of lives and carries it to and from the stored record, together with what the
 * clock needs to notice that it was set back between runs. Loading mends bad values first, then
 * brings the clock up to date, then fills the hub's fields. The last three methods guard the
 * offer's open flag and turn its changes into events.
 */
#include "game/wallet/LivesFeature.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/wallet/LivesLocalData.h"

#include <algorithm>

namespace game::wallet {

LivesFeature::LivesFeature(LivesSettings settings_, LivesViewRefs viewRefs, GetMoreLivesViewRefs offerRefs,
                           LivesLocalData& record, engine::Event<>& prepareDataForSaving,
                           engine::Event<>& requestSave)
    : getMoreLivesViewRefs(offerRefs),
      livesViewRefs(viewRefs),
      settings(settings_),
      _record(record),
      _prepareDataForSaving(prepareDataForSaving),
      _requestSave(requestSave) {}

void LivesFeature::OnEnable() {
    CopyFromRecord();
    _subscriptions.push_back(_prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
}

void LivesFeature::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void LivesFeature::CopyFromRecord() {
    if (_record.livesCount < 0) {
        engine::Log::Warning("Lives: the record holds {} lives; taken as 0", _record.livesCount);
        _record.livesCount = 0;
        engine::RecordMends::Report(scene(), "lives.livesCount");
    }
    // Mended before the clock code below, which builds a DateTime from this value.
    if (_record.lastUseTicks < 0) {
        engine::Log::Warning("Lives: the record's last life use {} lies before the year 1; taken as 0",
                             _record.lastUseTicks);
        _record.lastUseTicks = 0;
        engine::RecordMends::Report(scene(), "lives.lastUseTicks");
    }
    // The clock's set back as the last run left it, and a clock now behind the last time counted on
    // (or behind the last use, in a record of an earlier build) was set back while the game was closed.
    auto& clock = scene().clock();
    // Taken before the carry-over so that only a newly found set-back is logged. With 0 known here
    // and 600 s in the record, a result of 600 s stays silent, while 900 s is logged as the total.
    const int64_t setBackBefore = clock.SetBackTicks();
    clock.CarryOver(_record.clockSetBackTicks, engine::DateTime{_record.clockSeenTicks});
    clock.CarryOver(0, engine::DateTime{_record.lastUseTicks});
    if (clock.SetBackTicks() > std::max(setBackBefore, _record.clockSetBackTicks)) {
        engine::Log::Info(
            "Lives: the wall clock is behind the last time the lives counted on; it was set back while the "
            "game was closed, and lives count on as from then ({} s set back in all)",
            clock.SetBackTicks() / engine::DateTime::kTicksPerSecond);
    }
    lastUseTicks = _record.lastUseTicks;
    livesCount = _record.livesCount;
    unlimited = _record.unlimited;
    // The shown count is not stored. Hearts still flying when the game closed count as landed at
    // the next load.
    livesVisible = livesCount;
}

void LivesFeature::CopyToRecord() {
    _record.lastUseTicks = lastUseTicks;
    _record.livesCount = livesCount;
    _record.unlimited = unlimited;
    const auto& clock = scene().clock();
    // The clock's state is written with every copy, since the next load compares its own clock
    // against the time seen here.
    _record.clockSetBackTicks = clock.SetBackTicks();
    _record.clockSeenTicks = clock.TrustedLocalNow().ticks;
}

void LivesFeature::ShowGetMoreLivesView() {
    if (isGetMoreLivesViewActive) {
        return;
    }
    // The flag is set before the events, so a listener that asks for a refresh gets through and
    // one that asks to show again is ignored. Show comes before refresh, so the labels are filled
    // after the view was told to open.
    isGetMoreLivesViewActive = true;
    OnShowGetMoreLivesView.Raise();
    OnRefreshGetMoreLivesView.Raise();
}

void LivesFeature::HideGetMoreLivesView() {
    if (!isGetMoreLivesViewActive) {
        return;
    }
    // Cleared before the event, so a listener that calls hide again returns at once and the event
    // is not raised twice for one closing.
    isGetMoreLivesViewActive = false;
    OnHideGetMoreLivesView.Raise();
}

void LivesFeature::RefreshGetMoreLivesView() {
    if (isGetMoreLivesViewActive) {
        OnRefreshGetMoreLivesView.Raise();
    }
}

}  // namespace game::wallet
