#include "game/wallet/LivesFeature.h"

#include "engine/core/Log.h"
#include "game/wallet/LivesLocalData.h"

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
    }
    if (_record.lastUseTicks < 0) {
        engine::Log::Warning("Lives: the record's last life use {} lies before the year 1; taken as 0",
                             _record.lastUseTicks);
        _record.lastUseTicks = 0;
    }
    // A last use after now is the clock set back; the lives logic mends it on its first tick.
    lastUseTicks = _record.lastUseTicks;
    livesCount = _record.livesCount;
    unlimited = _record.unlimited;
    livesVisible = livesCount;
}

void LivesFeature::CopyToRecord() {
    _record.lastUseTicks = lastUseTicks;
    _record.livesCount = livesCount;
    _record.unlimited = unlimited;
}

void LivesFeature::ShowGetMoreLivesView() {
    if (isGetMoreLivesViewActive) {
        return;
    }
    isGetMoreLivesViewActive = true;
    OnShowGetMoreLivesView.Raise();
    OnRefreshGetMoreLivesView.Raise();
}

void LivesFeature::HideGetMoreLivesView() {
    if (!isGetMoreLivesViewActive) {
        return;
    }
    isGetMoreLivesViewActive = false;
    OnHideGetMoreLivesView.Raise();
}

void LivesFeature::RefreshGetMoreLivesView() {
    if (isGetMoreLivesViewActive) {
        OnRefreshGetMoreLivesView.Raise();
    }
}

}  // namespace game::wallet
