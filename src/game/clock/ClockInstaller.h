#pragma once

#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::clock {

struct ClockStoredFields;
struct TimerSettings;

// What the level clock is built from: its settings, the UI it binds the timer label, the time-is-up
// offer and the pause in, and its part of the stored record with the store's call to write into it
// and the request to write the record.
struct ClockInstall {
    const TimerSettings& timer;
    std::string uiFile;  // names the UI document in the errors of missing refs
    engine::RecordPart<ClockStoredFields> record;
};

// Installs the level clock and the pause: the hub TimerFeature (it copies its fields between itself
// and the record, on prepareDataForSaving too, and asks for a save when waitingForContinue or
// additionalTimeBoughtTimes changes), the timer label and the time-is-up offer bound in the game's UI
// ("Canvas/Board/Timer", "Canvas/TimeIsUpView"), the hub and logic PauseFeature (OnLevelStateSet,
// the clicks of its buttons) with its button and view bound there, and the logics, in the order
// their handlers run:
//   TimerLogic             ItemsFeature.OnItemsSet (starts the countdown), OnLevelStateSet (resets
//                          or stops it), PauseFeature.OnShown and OnHidden (holds it),
//                          LevelsFeature.OnSavedLevelLost (nothing waits any more); it answers
//                          LevelsFeature.OnIsWaitingForContinue; each frame: the countdown, the ads
//                          hub's hold, the get-more-hints offer's hold
//   TimerViewLogic         OnLevelStateSet (shows or hides the label), OnUpdated, OnShowTimer,
//                          OnHideTimer, OnRefreshTimer
//   TimeIsUpViewLogic      OnFinished (opens the offer), OnShowTimeIsUpView, OnHideTimeIsUpView,
//                          OnRefreshTimeIsUpView, ItemsFeature.OnItemsSet (a fresh level's count of
//                          bought continuations), OnLevelStateSet, AdsFeature.OnLoaded, its own
//                          rewarded ad, its buttons; it answers CoinsFeature.OnIsTimeIsUpViewActive;
//                          each real second while open: whether the ad can be shown
//   PauseBackgroundLogic   Runtime.OnApplicationPause (opens the pause view)
//   PauseInterstitialLogic PauseFeature.OnHidden (asks for an interstitial)
// Runs after the board (the countdown starts on the items the board sets, after the board's own
// handlers), the ads (the offer's ad, the hold while an ad shows) and the wallet (the offer's
// price, the pause's lives). The tutorial is asked through the level's OnIsTutorialActive and the
// get-more-hints offer through TimerFeature.OnIsGetMoreHintsViewActive. A missing ref throws
// engine::DataError naming it.
class ClockInstaller {
public:
    static constexpr std::string_view kName = "clock";
    static constexpr std::array<std::string_view, 3> kRunsAfter{"board", "ads", "wallet"};

    static void Install(engine::Scene& scene, const ClockInstall& in);
};

}  // namespace game::clock
