#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/frame/LoaderSettings.h"
#include "game/frame/LoaderViewRefs.h"

namespace engine {
class SceneLoader;
}
namespace game::ads {
class AdsFeature;
class InterstitialAdsTriggerLogic;
}  // namespace game::ads

namespace game {

// The loader: shows a progress bar that moves on a time base while the game scene loads, switches
// to the game scene, and hides once the bar is full (raising OnHide, the moment of the game-start
// interstitial). The bar fills faster as soon as that interstitial is ready or not due. Its object
// carries the keep-alive marker: its sequence goes on after the switch.
class LoaderFeature : public engine::Component, public engine::Describable {
public:
    static constexpr const char* kGameSceneName = "Game";

    LoaderFeature(const LoaderSettings& settings, LoaderViewRefs viewRefs, engine::SceneLoader* loader);

    engine::Event<> OnHide;
    float fillTimeBeforeSceneLoaded;
    float maxFillTime;
    float speedUpWhenInterstitialLoaded;
    LoaderViewRefs refs;

    // Sets the bar for a progress value; values above 1 draw a full bar.
    void SetProgress(float progress);
    // The bar's width for a progress value.
    float BarWidth(float progress) const;
    float Progress() const { return _progress; }
    float SpeedFactor() const { return _speed; }
    bool IsHidden() const { return _hidden; }
    // Hidden and faded out: nothing of the loader shows over the game any more.
    bool IsGone() const;
    // Frames from the first one shown through the one the loader hid in.
    int FramesShown() const { return _framesShown; }

    // "loader": progress, speedFactor, hidden, frames.
    void Describe(engine::FieldVisitor& visitor) const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool PollGameSceneActive();
    void LookUpAds();
    void FillStep(float delta);
    void Finish();

    engine::SceneLoader* _loader;
    float _progress = 0.0f;
    float _elapsed = 0.0f;
    float _speed = 1.0f;
    float _sincePoll = 0.0f;
    bool _polled = false;
    bool _hidden = false;
    int _framesShown = 0;
    ads::AdsFeature* _ads = nullptr;
    ads::InterstitialAdsTriggerLogic* _gameStartTrigger = nullptr;
};

}  // namespace game
