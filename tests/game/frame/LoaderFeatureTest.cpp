#include "engine/core/DataReader.h"
#include "engine/core/DontDestroy.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneStack.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/frame/GameData.h"
#include "game/frame/LoaderFeature.h"
#include "game/frame/LoaderScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

// The scene stack as a slow device shows it: the load asked for starts only after a number of
// frames. Everything else is the stack's own.
class SlowSceneLoader : public engine::SceneLoader {
public:
    explicit SlowSceneLoader(engine::SceneStack& stack) : _stack(stack) {}

    void LoadSceneAsync(const std::string& name) override {
        requested = name;
        ++requests;
        _waiting = framesToLoad;
        if (framesToLoad == 0) {
            _stack.LoadSceneAsync(name);
        }
    }
    float LoadProgress() const override { return _waiting && *_waiting > 0 ? 0.5f : _stack.LoadProgress(); }
    engine::Scene* ActiveScene() const override { return _stack.ActiveScene(); }

    // After a frame.
    void Tick() {
        if (_waiting && *_waiting > 0 && --*_waiting == 0) {
            _stack.LoadSceneAsync(requested);
        }
    }

    int framesToLoad = 0;
    int requests = 0;
    std::string requested;

private:
    engine::SceneStack& _stack;
    std::optional<int> _waiting;
};

// The loader scene on the engine's scene stack, switching to a small game scene with the ads hub.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        settings.fillTimeBeforeSceneLoaded = 1.5f;
        settings.maxFillTime = 2.0f;
        settings.speedUpWhenInterstitialLoaded = 2.0f;
        settings.progressWidthRange = {40.0f, 640.0f};
        stack.Register(LoaderFeature::kGameSceneName, [](engine::Scene& scene) {
            scene.CreateObject("AdsFeature").AddComponent<ads::AdsFeature>(ads::AdsSettings{});
        });
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void Build() {
        const auto ui = engine::DataReader::ParseFile(std::string(TT_SOURCE_DIR) + "/data/ui.json");
        Open([this, ui](engine::Scene& scene) {
            feature = &LoaderScene::Build(scene, settings, ui, &loader);
        });
    }
    void Open(engine::SceneStack::Builder builder) {
        stack.Register(LoaderScene::kName, std::move(builder));
        stack.Open(LoaderScene::kName);
        hidden = feature->OnHide.Subscribe([this] { ++hides; });
    }
    void Step() {
        stack.Step();
        loader.Tick();
        ++frames;
    }
    // Steps until the loader hides (at most `limit` frames); returns the frames it took.
    int RunUntilHidden(int limit = 1200) {
        while (hides == 0 && frames < limit) {
            Step();
        }
        return frames;
    }
    float BarWidth() {
        return feature->refs.progressRect->SizeAlong(engine::RectTransform::Axis::Horizontal);
    }

    engine::Runtime runtime;
    engine::SceneStack stack{runtime};
    SlowSceneLoader loader{stack};
    LoaderSettings settings;
    LoaderFeature* feature = nullptr;
    engine::Subscription hidden;
    int hides = 0;
    int frames = 0;
};

TEST_F(LoaderTest, TheBarWidthFollowsProgressAndStopsFull) {
    Build();
    struct Case {
        float progress;
        float width;
    };
    for (const Case c : {Case{0.0f, 40.0f}, Case{0.5f, 340.0f}, Case{1.0f, 640.0f}, Case{1.7f, 640.0f}}) {
        feature->SetProgress(c.progress);
        EXPECT_NEAR(BarWidth(), c.width, 1e-3f) << "progress " << c.progress;
    }
}

TEST_F(LoaderTest, AnInstantLoadStillShowsTheBarASecondThenFillsItFaster) {
    Build();
    Step();
    ASSERT_TRUE(feature->refs.view->IsShown());
    EXPECT_NEAR(BarWidth(), 40.0f, 1e-3f);
    while (loader.requests == 0 && frames < 200) {
        Step();
    }
    // The load is asked for after one second of showing the empty bar.
    EXPECT_NEAR(frames, 61, 1);
    EXPECT_EQ(loader.requested, "Game");
    const int requestedAt = frames;
    RunUntilHidden();
    ASSERT_EQ(hides, 1);
    // The interstitial is not due, so the bar runs at the speed-up: 2 s of bar in 1 s.
    EXPECT_NEAR(frames - requestedAt, 60, 3);
    EXPECT_FLOAT_EQ(feature->SpeedFactor(), 2.0f);
    EXPECT_FALSE(feature->refs.view->IsShown());
    EXPECT_TRUE(feature->IsHidden());
    EXPECT_NEAR(BarWidth(), 640.0f, 12.0f);
    // The loader's scene kept running on top of the game scene: its object carries the marker.
    engine::Scene* loaderScene = stack.Find(LoaderScene::kName);
    ASSERT_NE(loaderScene, nullptr);
    EXPECT_NE(loaderScene->Find<engine::DontDestroy>(), nullptr);
    ASSERT_NE(stack.ActiveScene(), nullptr);
    EXPECT_EQ(stack.ActiveScene()->Name(), LoaderFeature::kGameSceneName);
    EXPECT_EQ(stack.DrawOrder(), (std::vector<engine::Scene*>{stack.ActiveScene(), loaderScene}));
    EXPECT_EQ(feature->FramesShown(), frames);
    EXPECT_EQ(loader.requests, 1);
}

TEST_F(LoaderTest, WhileTheSceneLoadsTheBarCreepsUpToItsPreLoadShare) {
    loader.framesToLoad = 240;  // four seconds, longer than fillTimeBeforeSceneLoaded
    Build();
    while (loader.requests == 0) {
        Step();
    }
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    // One second into the load: the bar stands at t / maxFillTime.
    EXPECT_NEAR(feature->Progress(), 1.0f / 2.0f, 0.03f);
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    // Past fillTimeBeforeSceneLoaded (1.5 s) the bar waits for the scene.
    EXPECT_NEAR(feature->Progress(), 1.5f / 2.0f, 0.03f);
    EXPECT_EQ(hides, 0);
    RunUntilHidden();
    EXPECT_EQ(hides, 1);
}

TEST_F(LoaderTest, TheShippedTimingsAndLayoutLoad) {
    const GameData data = GameData::Load(engine::DataFiles(TT_DATA_DIR));
    Open([this, &data](engine::Scene& scene) { feature = &LoaderScene::Build(scene, data, &stack); });
    EXPECT_GT(feature->maxFillTime, 0.0f);
    EXPECT_NE(feature->refs.progressRect, nullptr);
    EXPECT_NE(feature->refs.view, nullptr);
    RunUntilHidden();
    EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace game
