/*
 * Builds the level clock and the pause in a scene. The helpers look up the views, buttons and
 * labels by their path in the UI and gather them into plain structures of pointers. Install passes
 * those to the timer and pause features as it creates them, and then puts the logics that work
 * with the features on one further object. The UI document must therefore be in the scene before
 * Install runs.
 */
#include "game/clock/ClockInstaller.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/View.h"
#include "game/clock/PauseBackgroundLogic.h"
#include "game/clock/PauseFeature.h"
#include "game/clock/PauseInterstitialLogic.h"
#include "game/clock/TimeIsUpViewLogic.h"
#include "game/clock/TimerFeature.h"
#include "game/clock/TimerLogic.h"
#include "game/clock/TimerViewLogic.h"

#include <string>

namespace game::clock {
namespace {

using engine::UiLayout;

TimerViewRefs BindTimerView(const engine::Scene& scene, const std::string& file) {
    TimerViewRefs view;
    view.view = &UiLayout::Require<engine::View>(scene, "Canvas/Board/Timer", file);
    view.timerText = &UiLayout::Require<engine::Label>(scene, "Canvas/Board/Timer/TimerText", file);
    return view;
}

// Both ways to get more time are bound by the same helper, and only the Pay value tells the ad
// button from the coins button.
TimeIsUpViewRefs BindTimeIsUpView(const engine::Scene& scene, const std::string& file) {
    const std::string root = "Canvas/TimeIsUpView";
    const std::string ad = root + "/GetMoreBtnByAd";
    const std::string purchase = root + "/GetMoreBtnByPurchase";
    TimeIsUpViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, root, file);
    refs.closeBtn = &UiLayout::Require<engine::Button>(scene, root + "/CloseBtn", file);
    refs.getMoreBtnByAd = offers::GetMoreBtnRefs::Bind(scene, ad, file, offers::GetMoreBtnRefs::Pay::Ad);
    refs.getMoreBtnByPurchase =
        offers::GetMoreBtnRefs::Bind(scene, purchase, file, offers::GetMoreBtnRefs::Pay::Coins);
    return refs;
}

// The same path is looked up twice on purpose: this object must carry both a Button and a View,
// and lacking either one is an error.
PauseBtnViewRefs BindPauseBtnView(const engine::Scene& scene, const std::string& file) {
    PauseBtnViewRefs refs;
    refs.btn = &UiLayout::Require<engine::Button>(scene, "Canvas/Board/PauseBtn", file);
    refs.view = &UiLayout::Require<engine::View>(scene, "Canvas/Board/PauseBtn", file);
    return refs;
}

// The lambda puts the panel's path in front of each name, so a name may itself be a path, as with
// the switches. Moving the panel in the UI means changing that prefix, while the view's own path
// is spelled out separately.
PauseViewRefs BindPauseView(const engine::Scene& scene, const std::string& file) {
    const auto button = [&](const char* name) {
        return &UiLayout::Require<engine::Button>(scene, std::string("Canvas/PauseView/Panel/") + name, file);
    };
    PauseViewRefs refs;
    refs.view = &UiLayout::Require<engine::View>(scene, "Canvas/PauseView", file);
    refs.closeBtn = button("CloseBtn");
    refs.lobbyBtn = button("LobbyBtn");
    refs.restartBtn = button("RestartBtn");
    // Each switch is two separate buttons, one for on and one for off, and both must exist in the
    // UI.
    refs.musicBtnOn = button("Switches/MusicBtnOn");
    refs.musicBtnOff = button("Switches/MusicBtnOff");
    refs.soundsBtnOn = button("Switches/SoundsBtnOn");
    refs.soundsBtnOff = button("Switches/SoundsBtnOff");
    refs.vibrationsBtnOn = button("Switches/VibrationsBtnOn");
    refs.vibrationsBtnOff = button("Switches/VibrationsBtnOff");
    return refs;
}

}  // namespace

// Both features bind their UI while they are being created, so a missing element throws before any
// logic has been added.
void ClockInstaller::Install(engine::Scene& scene, const ClockInstall& in) {
    scene.CreateObject("TimerFeature")
        .AddComponent<TimerFeature>(in.timer, BindTimerView(scene, in.uiFile),
                                    BindTimeIsUpView(scene, in.uiFile), in.record.fields,
                                    in.record.prepareDataForSaving, in.record.requestSave);
    scene.CreateObject("PauseFeature")
        .AddComponent<PauseFeature>(BindPauseBtnView(scene, in.uiFile), BindPauseView(scene, in.uiFile));

    // The order of these calls is the order in which the logics' handlers run. Swapping them
    // changes who reacts first to an event they share: on OnLevelStateSet, TimerLogic resets or
    // stops the countdown before TimerViewLogic shows or hides the label.
    auto& logics = scene.CreateObject("ClockLogics");
    logics.AddComponent<TimerLogic>();
    logics.AddComponent<TimerViewLogic>();
    logics.AddComponent<TimeIsUpViewLogic>();
    logics.AddComponent<PauseBackgroundLogic>();
    logics.AddComponent<PauseInterstitialLogic>();
}

}  // namespace game::clock
