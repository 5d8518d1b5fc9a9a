/*
 * Keeps the lobby's chest views in step with the shown progress and brings that progress up to the
 * real one. A star claim sets a flag; the next entry into the lobby consumes it, works out the
 * stars owed, waits, and starts their flight. Each landing raises a visual progress request, whose
 * change event comes back here and redraws the view. Button clicks hand a full chest to the reward
 * view. The level list's OnInit must come before clicks work, since the buttons are bound there.
 */
#include "game/progression/ChestsProgressViewsLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/board/LevelCompleteViewFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/collect/CollectStuffEffectFeature.h"
#include "game/progression/ChestsFeature.h"
#include "game/progression/RewardViewFeature.h"
#include "game/stars/StarsFeature.h"

#include <fmt/format.h>

#include <algorithm>

namespace game::progression {

using collect::EnumStuff;
using levels::EnumLevelState;

void ChestsProgressViewsLogic::Awake() {
    _chests = scene().Find<ChestsFeature>();
    _rewardView = scene().Find<RewardViewFeature>();
    _collect = scene().Find<collect::CollectStuffEffectFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _completeView = scene().Find<levels::LevelCompleteViewFeature>();
    _stars = scene().Find<stars::StarsFeature>();
}

void ChestsProgressViewsLogic::OnEnable() {
    _subscriptions.push_back(_levels->OnInit.Subscribe([this] { Init(); }));
    _subscriptions.push_back(
        _chests->OnVisualProgressChanged.Subscribe([this](EnumChest chest, int) { Refresh(chest); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { OnLevelStateSet(); }));
    // A later set to 0 takes the flag back, so only a claim still standing when the lobby shows
    // starts a flight.
    _subscriptions.push_back(
        _stars->OnStarsToClaimSet.Subscribe([this] { _needToCollectStuff = _stars->starsToClaim > 0; }));
    // The shown progress grows by what has landed, not when the flight starts; kinds other than
    // stars and levels are ignored.
    _subscriptions.push_back(_collect->OnStuffCollected.Subscribe([this](EnumStuff stuff, int count, bool) {
        if (stuff == EnumStuff::Stars) {
            _chests->OnChangeVisualProgress.Raise(EnumChest::Stars, count);
        } else if (stuff == EnumStuff::Levels) {
            _chests->OnChangeVisualProgress.Raise(EnumChest::Levels, count);
        }
    }));
    if (_completeView) {
        // The claim that opens the complete view fills the stars chest after it has opened.
        _subscriptions.push_back(_completeView->OnShow.Subscribe([this] { LightLobbyButton(); }));
        // One point stands for all chests, so a change of either kind rechecks it. While the view
        // is closed nothing is done, as OnShow works it out afresh.
        _subscriptions.push_back(_chests->OnProgressChanged.Subscribe([this](EnumChest, int) {
            if (_completeView->isViewActive) {
                LightLobbyButton();
            }
        }));
    }
}

void ChestsProgressViewsLogic::OnDisable() {
    _subscriptions.clear();
    _buttons.clear();
    _starsScheduled = 0;
}

// OnInit may be raised again, so the old button subscriptions are dropped first; otherwise one
// click would be handled twice.
void ChestsProgressViewsLogic::Init() {
    _buttons.clear();
    for (const ChestProgressViewRefs& view : _chests->refs.chestProgresses) {
        const EnumChest chest = view.chest;
        _buttons.push_back(view.btn->OnClick.Subscribe([this, chest] { ChestProgressBtnClicked(chest); }));
    }
    // The shown values start level with the real ones, so progress from before this point is never
    // flown in. The fields are set directly, without an event, which is why both views are
    // refreshed by hand below.
    for (ChestData& data : _chests->chestsDatas) {
        data.visualProgress = data.progress;
    }
    Refresh(EnumChest::Stars);
    Refresh(EnumChest::Levels);
}

void ChestsProgressViewsLogic::Refresh(EnumChest chest) {
    if (chest == EnumChest::None) {
        return;
    }
    const auto& views = _chests->refs.chestProgresses;
    const auto view = std::find_if(views.begin(), views.end(),
                                   [chest](const ChestProgressViewRefs& v) { return v.chest == chest; });
    const ChestSettings* row = _chests->settings.Find(chest);
    if (view == views.end() || !row) {
        return;
    }
    const int most = row->maxProgress;
    // The surplus beyond one full chest is not displayed: 13 of 10 reads "10/10".
    const int shown = std::min(_chests->VisualProgress(chest), most);
    const bool full = shown >= most;
    view->collectObj->SetActive(full);
    view->inProgressObj->SetActive(!full);
    view->progressText->text = fmt::format("{0}/{1}", shown, most);
    auto& fill = *view->fillImage;
    // The narrow end of the width range may be above 0, so an empty chest hides its fill instead
    // of showing a sliver.
    fill.gameObject().SetActive(shown > 0);
    const glm::vec2 range = view->fillImageWidthRange;
    // The settings reader holds maxProgress at 1 or more, so this never divides by 0. For a range
    // of 20 to 120 and 3 of 10 shown, the width is 20 + 0.3 * 100 = 50.
    const float part = static_cast<float>(shown) / static_cast<float>(most);
    fill.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                   range.x + part * (range.y - range.x));
}

void ChestsProgressViewsLogic::OnLevelStateSet() {
    if (_levels->state != EnumLevelState::Lobby) {
        return;
    }
    Refresh(EnumChest::Stars);
    Refresh(EnumChest::Levels);
    TryGiveStarsOnLobbyShown();
}

// With 30 real, 18 shown, 5 in flight and 3 scheduled, 4 are owed. Stars still on their way when
// Init levels the shown value would make the result negative, so it is held at 0.
int ChestsProgressViewsLogic::StarsOwed() const {
    const int64_t owed = int64_t{_chests->Progress(EnumChest::Stars)} -
                         _chests->VisualProgress(EnumChest::Stars) -
                         _collect->AmountInFlight(EnumStuff::Stars) - _starsScheduled;
    return static_cast<int>(std::max<int64_t>(owed, 0));
}

void ChestsProgressViewsLogic::TryGiveStarsOnLobbyShown() {
    if (!_needToCollectStuff) {
        return;
    }
    // Cleared even if nothing turns out to be owed, so one claim is answered by one lobby entry at
    // most.
    _needToCollectStuff = false;
    const int owed = StarsOwed();
    if (owed <= 0) {
        return;
    }
    // Counted before the wait begins, so StarsOwed leaves these stars out if the lobby shows again
    // meanwhile.
    _starsScheduled += owed;
    StartSequence().Wait(_chests->settings.delayBeforeCollectVisualStars).Call([this, owed] {
        // Takes off only this sequence's own share, held by value, as another one may be waiting
        // too. From here the stars count as in flight instead of scheduled.
        _starsScheduled -= owed;
        _collect->CollectStuff(EnumStuff::Stars, owed);
    });
}

void ChestsProgressViewsLogic::ChestProgressBtnClicked(EnumChest chest) {
    const ChestSettings* row = _chests->settings.Find(chest);
    // The shown progress decides, not the real one: a chest whose last stars are still flying does
    // not open yet.
    if (!row || _chests->VisualProgress(chest) < row->maxProgress) {
        return;
    }
    // Set before Show, so the reward view can already read which chest it is for.
    _chests->chestToOpen = chest;
    _rewardView->Show();
}

void ChestsProgressViewsLogic::LightLobbyButton() {
    if (auto* point = _completeView->viewRefs.lobbyBtnGreenPointObj) {
        point->SetActive(_chests->AnyFull());
    }
}

}  // namespace game::progression
