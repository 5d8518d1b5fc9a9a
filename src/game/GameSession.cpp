/*
 * Drives the scene stack frame by frame and offers screen queries and taps on top of it. The
 * constructor registers scene builders and tracking handlers, then opens the first scene; from
 * there _scene follows the built and dropping events. Loader looks its scene up in the stack on
 * each call, so nothing here holds a pointer to it. Queries, taps and item lookups work on _scene
 * and need a game scene to be there.
 */
#include "game/GameSession.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/graphics/CameraComponent.h"
#include "game/GameScene.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/LoaderFeature.h"
#include "game/lobby/TutorialFeature.h"
#include "game/services/GdprFeature.h"

namespace game {

GameSession::GameSession(engine::Runtime& runtime, GameData data, FirstScene first)
    : _runtime(runtime),
      _data(std::move(data)),
      _startsOnLoader(first == FirstScene::Loader),
      _scenes(runtime) {
    // A session is one launch of the program: the outside services start it afresh.
    _runtime.services.Restart();
    // Has to come before Open: the game scene may be built inside that call, and without the
    // handler in place _scene would stay null.
    RegisterScenes();
    _scenes.Open(FirstSceneName());
}

// Members are destroyed in reverse order of declaration, so _subscriptions would go before
// _scenes. Clearing by hand keeps the handlers alive while the scenes are dropped.
GameSession::~GameSession() {
    // The scenes go before the subscriptions that track them.
    _scenes.Clear();
}

void GameSession::RegisterScenes() {
    _scenes.Register(LoaderFeature::kGameSceneName,
                     [this](engine::Scene& scene) { GameScene::Build(scene, _data); });
    if (_startsOnLoader) {
        _scenes.Register(LoaderScene::kName,
                         [this](engine::Scene& scene) { LoaderScene::Build(scene, _data, &_scenes); });
    }
    _subscriptions.push_back(_scenes.OnSceneBuilt.Subscribe([this](engine::Scene& scene) {
        if (scene.Name() == LoaderFeature::kGameSceneName) {
            _scene = &scene;
            AnswerWhatCoversTheGame(scene);
        }
    }));
    _subscriptions.push_back(_scenes.OnSceneDropping.Subscribe([this](engine::Scene& scene) {
        // Compared by address, not by name, so dropping an older game scene cannot clear a pointer
        // that already follows a newer one.
        if (_scene == &scene) {
            _scene = nullptr;
        }
    }));
}

void GameSession::AnswerWhatCoversTheGame(engine::Scene& scene) {
    // The loader lies in a scene of its own above the game's: only the session sees both.
    const auto covered = [this] {
        // Looked up at each question instead of captured, since the loader can go while the game
        // scene stays.
        const LoaderFeature* loader = Loader();
        return loader && !loader->IsGone();
    };
    if (auto* tutorial = scene.Find<lobby::TutorialFeature>()) {
        // The assignment replaces the answer held for an earlier game scene, as after a relaunch.
        _coverAnswer = tutorial->OnIsGameCovered.SetHandler(covered);
    }
    if (auto* gdpr = scene.Find<services::GdprFeature>()) {
        _gdprCoverAnswer = gdpr->OnIsGameCovered.SetHandler(covered);
    }
}

const char* GameSession::FirstSceneName() const {
    return _startsOnLoader ? LoaderScene::kName : LoaderFeature::kGameSceneName;
}

LoaderFeature* GameSession::Loader() const {
    engine::Scene* loader = _scenes.Find(LoaderScene::kName);
    return loader ? loader->Find<LoaderFeature>() : nullptr;
}

bool GameSession::GameShown() const {
    const LoaderFeature* loader = Loader();
    return _scene && (!loader || loader->IsHidden());
}

void GameSession::Step(float realSeconds) {
    _scenes.Step(realSeconds);
}

void GameSession::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

// Rounds to the nearest frame: 0.02 seconds is 1.2 frames, plus 0.5 makes 1.7, cut to 1. A wait of
// 0.005 seconds comes to 0.8 and runs no frame.
void GameSession::StepSeconds(float seconds) {
    // Whole fixed steps, so a wait of game seconds repeats exactly.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    StepFrames(frames);
}

int GameSession::RunLoader(int maxFrames) {
    int frames = 0;
    while (Loader() && !GameShown()) {
        // Tested before the step, so the count cannot pass maxFrames. A timeout also returns
        // maxFrames, so GameShown tells whether the loader really finished.
        if (frames >= maxFrames) {
            engine::Log::Warning("Session: the loader did not finish within {} frames", maxFrames);
            break;
        }
        Step();
        ++frames;
    }
    return frames;
}

engine::ScreenQuery GameSession::Query() {
    auto* levels = _scene->Find<levels::LevelsFeature>();
    return engine::ScreenQuery(*_scene, levels ? levels->refs.camera : nullptr);
}

std::optional<glm::vec2> GameSession::ScreenPointOf(const items::ItemRefs& item) {
    return Query().ScreenPointOf(item.gameObject());
}

items::ItemRefs* GameSession::ItemAt(glm::vec2 screenPoint) {
    auto* items = _scene->Find<items::ItemsFeature>();
    return items ? Query().ComponentAt<items::ItemRefs>(screenPoint, items->settings.itemsLayer) : nullptr;
}

void GameSession::TapAt(glm::vec2 screenPoint) {
    _runtime.input.SetPointer(true, screenPoint);
    // This frame is what sees the press; two SetPointer calls in a row would leave just the
    // release.
    Step();
    _runtime.input.SetPointer(false, screenPoint);
    Step();
}

bool GameSession::TapItem(const items::ItemRefs& item) {
    auto point = ScreenPointOf(item);
    if (!point) {
        return false;
    }
    TapAt(*point);
    return true;
}

items::ItemRefs* GameSession::FindItem(int itemId) {
    auto* items = _scene->Find<items::ItemsFeature>();
    for (items::ItemRefs* item : items->items) {
        if (item->itemId == itemId) {
            return item;
        }
    }
    return nullptr;
}

// The quit event goes out while the old scenes still stand, so their handlers can act on it. The
// services restart before Open, as in the constructor, so the new scenes start on fresh ones.
void GameSession::Relaunch() {
    // A program that ends saves on quit; the next one starts on the same store.
    _runtime.OnApplicationQuit.Raise();
    _runtime.services.Restart();
    _scenes.Open(FirstSceneName());
}

}  // namespace game
