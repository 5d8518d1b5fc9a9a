/*
 * Runs the loading bar as one sequence set up in Start: a wait, the request for the game scene, a
 * first fill, a poll until that scene is active, a second fill and the hide. Both fills share
 * _elapsed, so the second goes on where the first stopped. The scene's load progress only helps to
 * end the first fill; the bar itself follows time. The ads objects belong to the game scene, so
 * they are looked up after the poll succeeds.
 */
#include "game/frame/LoaderFeature.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/ads/InterstitialAdsTriggerLogic.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kFirstWait = 1.0f;
constexpr float kLoadedEnough = 0.9f;
constexpr float kActiveScenePoll = 0.3f;

}  // namespace

LoaderFeature::LoaderFeature(const LoaderSettings& settings, LoaderViewRefs viewRefs,
                             engine::SceneLoader* loader)
    : fillTimeBeforeSceneLoaded(settings.fillTimeBeforeSceneLoaded),
      maxFillTime(settings.maxFillTime),
      speedUpWhenInterstitialLoaded(settings.speedUpWhenInterstitialLoaded),
      refs(viewRefs),
      _loader(loader) {}

float LoaderFeature::BarWidth(float progress) const {
    const glm::vec2 range = refs.progressWidthRange;
    // With widths 20 to 220, progress 0.5 gives 120, and 1.2 is cut to 1 and gives 220. There is
    // no lower cut.
    return range.x + std::min(1.0f, progress) * (range.y - range.x);
}

void LoaderFeature::SetProgress(float progress) {
    _progress = progress;
    if (refs.progressRect) {
        refs.progressRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                     BarWidth(progress));
    }
}

bool LoaderFeature::IsGone() const {
    // Without a view there is no fade to wait for, so hidden alone means gone.
    return _hidden && !(refs.view && refs.view->IsFadingOut());
}

void LoaderFeature::Start() {
    if (refs.view) {
        refs.view->Show();
    }
    SetProgress(0.0f);
    StartSequence()
        .Wait(kFirstWait)
        .Call([this] {
            if (_loader) {
                _loader->LoadSceneAsync(kGameSceneName);
            }
            _elapsed = 0.0f;
        })
        .RepeatWhile(
            [this] {
                // Whichever comes first ends this fill: enough loaded or the time used up. With
                // the default 1.5 and 3 seconds the bar gets no further than half here.
                return _loader && _loader->LoadProgress() < kLoadedEnough &&
                       _elapsed <= fillTimeBeforeSceneLoaded;
            },
            [this](float delta) {
                SetProgress(_elapsed / maxFillTime);
                _elapsed += delta;
            })
        .RepeatWhile([this] { return !PollGameSceneActive(); }, [this](float delta) { _sincePoll += delta; })
        .Call([this] { LookUpAds(); })
        .RepeatWhile([this] { return _elapsed <= maxFillTime; }, [this](float delta) { FillStep(delta); })
        .Call([this] { Finish(); });
}

void LoaderFeature::Update() {
    // Counted before the sequences run, so the frame the loader hides in counts too.
    if (!_hidden) {
        ++_framesShown;
    }
}

// Serves as the condition of a wait whose step adds the frame time to _sincePoll. _polled lets the
// first call through, although _sincePoll is still 0 then.
bool LoaderFeature::PollGameSceneActive() {
    // Tested at once, then every 0.3 s.
    if (_polled && _sincePoll < kActiveScenePoll) {
        return false;
    }
    _polled = true;
    _sincePoll = 0.0f;
    const engine::Scene* active = _loader ? _loader->ActiveScene() : nullptr;
    return active && active->Name() == kGameSceneName;
}

void LoaderFeature::LookUpAds() {
    // The poll has just seen the game scene active, so this is no longer the loader's scene.
    // Either lookup may leave null, which FillStep and Finish allow for.
    engine::Scene* game = _loader ? _loader->ActiveScene() : nullptr;
    _ads = game ? game->Find<ads::AdsFeature>() : nullptr;
    _gameStartTrigger = game ? game->Find<ads::InterstitialAdsTriggerLogic>() : nullptr;
    _speed = 1.0f;
}

void LoaderFeature::FillStep(float delta) {
    const ads::AdsFeature* ads = _ads;
    const bool notDue = !ads || !ads->AdCanBeShownIfLoaded(ads::EnumAdType::Interstitial,
                                                           ads::EnumAdPlacementType::GameStart);
    // Missing ads count as not due. Once raised, the speed stays raised for the rest of the fill:
    // at factor 2, the last 1.5 seconds of the bar pass in 0.75.
    if (notDue || ads->AdLoaded(ads::EnumAdType::Interstitial)) {
        _speed = speedUpWhenInterstitialLoaded;
    }
    SetProgress(_elapsed / maxFillTime);
    _elapsed += delta * _speed;
}

void LoaderFeature::Finish() {
    if (refs.view) {
        refs.view->Hide();
    }
    // Set before the event, so handlers of OnHide already find IsHidden() true, while IsGone()
    // still waits for the fade.
    _hidden = true;
    OnHide.Raise();
    // The ads cannot know the loader above them, so the loader tells the game scene's trigger.
    if (_gameStartTrigger) {
        _gameStartTrigger->OnGameStartShown();
    }
}

void LoaderFeature::Describe(engine::FieldVisitor& visitor) const {
    visitor.Object("loader", [&] {
        // Reported as stored, without the cut at 1 that the drawn width gets.
        visitor.Float("progress", _progress);
        visitor.Float("speedFactor", _speed);
        visitor.Bool("hidden", _hidden);
        visitor.Int("frames", _framesShown);
    });
}

}  // namespace game
