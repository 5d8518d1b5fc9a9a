#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/View.h"
#include "game/ads/AdsFeature.h"
#include "game/frame/DontDestroy.h"
#include "game/frame/LoaderFeature.h"
#include "game/frame/LoaderScene.h"
#include "game/frame/SceneLoader.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

// Loads "Game" (a scene with the ads hub) either at once or after a number of frames.
class FakeSceneLoader : public SceneLoader {
public:
    explicit FakeSceneLoader(engine::Runtime& runtime) : _runtime(runtime) {}

    void LoadSceneAsync(const std::string& name) override {
        requested = name;
        ++requests;
        if (framesToLoad == 0) {
            Finish();
        }
    }
    float LoadProgress() const override { return game ? 1.0f : requested.empty() ? 0.0f : 0.5f; }
    engine::Scene* ActiveScene() const override { return game.get(); }

    // One frame of loading work.
    void Tick() {
        if (!requested.empty() && !game && --framesToLoad <= 0) {
            Finish();
        }
    }
    void Finish() {
        game = std::make_unique<engine::Scene>(_runtime, "Game");
        game->CreateObject("AdsFeature").AddComponent<ads::AdsFeature>();
    }

    int framesToLoad = 0;
    int requests = 0;
    std::string requested;
    std::unique_ptr<engine::Scene> game;

private:
    engine::Runtime& _runtime;
};

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        settings.fillTimeBeforeSceneLoaded = 1.5f;
        settings.maxFillTime = 2.0f;
        settings.speedUpWhenInterstitialLoaded = 2.0f;
        settings.progressWidthRange = {40.0f, 640.0f};
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    void Build() {
        const auto ui = engine::DataReader::ParseFile(std::string(TT_SOURCE_DIR) + "/data/ui.json");
        feature = &LoaderScene::Build(scene, settings, ui, &loader);
        hidden = feature->OnHide.Subscribe([this] { ++hides; });
    }
    void Step() {
        runtime.BeginFrame(engine::Time::kFixedStep);
        scene.Update();
        runtime.EndFrame();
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
    engine::Scene scene{runtime, LoaderScene::kName};
    FakeSceneLoader loader{runtime};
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
    // The loader's object keeps its keep-alive marker after the switch.
    EXPECT_NE(scene.Find<DontDestroy>(), nullptr);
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
    const engine::DataFiles files(TT_DATA_DIR);
    feature = &LoaderScene::Build(scene, files, &loader);
    EXPECT_GT(feature->maxFillTime, 0.0f);
    EXPECT_NE(feature->refs.progressRect, nullptr);
    EXPECT_NE(feature->refs.view, nullptr);
    hidden = feature->OnHide.Subscribe([this] { ++hides; });
    RunUntilHidden();
    EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace game
