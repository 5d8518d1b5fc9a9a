#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/wallet/GetMoreLivesViewRefs.h"
#include "game/wallet/LivesSettings.h"
#include "game/wallet/LivesViewRefs.h"

#include <cstdint>
#include <vector>

namespace game {
struct LivesLocalData;
}

namespace game::wallet {

// The hub of lives. A classic level starts only with a life in hand (or unlimited lives); a failed
// level pays one; lives come back on the wall clock up to maxLives. The request events (OnPayLife,
// OnChangeAmount, OnChangeVisibleAmount, OnSetUnlimited) are raised by any part and answered by the
// lives logic. The hub keeps its own part of the stored record: it copies it in when enabled (bad
// values mended, with a warning), out on `prepareDataForSaving` and when disabled.
class LivesFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"lives": the counts, the reference point of regeneration (ticks and ISO local time), the
    // seconds to the next life, and the offer: open or not, its labels with the alpha they are drawn
    // with, its buttons.
    void Describe(engine::FieldVisitor& visitor) const override;

    LivesFeature(LivesSettings settings, LivesViewRefs viewRefs, GetMoreLivesViewRefs offerRefs,
                 LivesLocalData& record, engine::Event<>& prepareDataForSaving, engine::Event<>& requestSave);

    GetMoreLivesViewRefs getMoreLivesViewRefs;
    bool isGetMoreLivesViewActive = false;
    int64_t lastUseTicks = 0;  // local wall-clock ticks of 100 ns; regeneration counts from here
    int livesCount = 0;
    LivesViewRefs livesViewRefs;
    int livesVisible = 0;
    int secondsLeft = 0;  // to the next life, within 0..secondsForNextLife
    LivesSettings settings;
    bool unlimited = false;

    engine::Event<> OnPayLife;
    engine::Event<int> OnChangeAmount;
    engine::Event<int> OnChangeVisibleAmount;
    engine::Event<> OnSetUnlimited;
    // The change actually made to livesCount.
    engine::Event<int> OnAmountChanged;
    // livesVisible or unlimited changed; the counter redraws.
    engine::Event<int> OnVisibleAmountChanged;
    // The per-second clock has run (secondsLeft is fresh).
    engine::Event<> OnTimeForNextLifeUpdated;
    // The get-more-lives offer must show, hide or redraw (raised by the three operations below).
    engine::Event<> OnShowGetMoreLivesView;
    engine::Event<> OnHideGetMoreLivesView;
    engine::Event<> OnRefreshGetMoreLivesView;

    // A life is in hand, or lives are unlimited: a classic level may start or continue.
    bool CanPlay() const { return unlimited || livesCount > 0; }

    // Opens the offer: nothing while it is open; else the flag, OnShowGetMoreLivesView, then
    // OnRefreshGetMoreLivesView.
    void ShowGetMoreLivesView();
    // Closes the offer: nothing while it is closed; else the flag, then OnHideGetMoreLivesView.
    void HideGetMoreLivesView();
    // OnRefreshGetMoreLivesView, only while the offer is open.
    void RefreshGetMoreLivesView();

    // Asks for the record to be written at the end of this frame; the lives logic calls it after
    // every change of a stored field.
    void RequestSave() { _requestSave.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    LivesLocalData& _record;
    engine::Event<>& _prepareDataForSaving;
    engine::Event<>& _requestSave;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
