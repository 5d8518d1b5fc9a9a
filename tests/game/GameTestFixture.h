#pragma once

#include "engine/core/DataReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "game/GameSession.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/board/PlaceRefs.h"
#include "game/frame/GameData.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/lobby/TutorialLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace game::testing {

// The real game scene on a memory store, stepped at the fixed frame step.
class GameTest : public ::testing::Test {
protected:
    // The built-in data with the small test levels of tests/game/data: 3 start levels of 9, 12 and 18
    // items, then 4 cycled levels.
    static GameData TestData() {
        static const GameData data = GameData::Load(
            engine::DataFiles(TT_DATA_DIR, std::filesystem::path(TT_SOURCE_DIR) / "tests/game/data"));
        return data;
    }

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        runtime.store = &store;
        runtime.console = &console;
        runtime.appVersion = "1.2.3";
        runtime.clock.SetUtc(engine::DateTime::FromUnixSeconds(1'800'000'000));
        runtime.clock.SetLocalOffsetSeconds(0);
    }

    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Builds the scene (its components awake and enable; the record is loaded) without a frame.
    void Build(uint64_t seed = 1, std::function<void(GameData&)> edit = {}) {
        runtime.random.Seed(seed);
        GameData data = TestData();
        if (edit) {
            edit(data);
        }
        session = std::make_unique<GameSession>(runtime, std::move(data));
        if (!playTutorial) {
            // Every later scene too: a relaunch builds a new one.
            SkipTutorial(session->Scene());
            _skipTutorial =
                session->Scenes().OnSceneBuilt.Subscribe([](engine::Scene& scene) { SkipTutorial(scene); });
        }
    }
    // Builds the scene and runs its first frame (the start-up): a new player is in the first level,
    // a returning one in the lobby.
    void StartInLobby(uint64_t seed = 1, std::function<void(GameData&)> edit = {}) {
        Build(seed, std::move(edit));
        session->Step();
    }
    // The start-up, and a returning player taps the lobby's play button at once: the tests of a
    // level start in that level.
    void Start(uint64_t seed = 1, std::function<void(GameData&)> edit = {}) {
        StartInLobby(seed, std::move(edit));
        if (Levels().state == levels::EnumLevelState::Lobby) {
            PressPlay();
        }
    }
    // Taps a UI element at the centre of its rect through the pointer (down, then up a frame later);
    // fails the test when a press there would not reach it (hidden, covered).
    void TapUi(const std::string& path);
    // The lobby's play button, through the pointer.
    void PressPlay() { TapUi(kPlayButton); }
    static constexpr const char* kPlayButton = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn";
    // Stores a record as a previous run would have left it.
    void StoreRecord(const std::string& json) { store.SetString("LocalData", json); }

    template <class T>
    T& Hub() {
        return *session->Scene().Find<T>();
    }

    levels::LevelsFeature& Levels() { return *session->Scene().Find<levels::LevelsFeature>(); }
    items::ItemsFeature& Items() { return *session->Scene().Find<items::ItemsFeature>(); }

    std::vector<items::ItemRefs*> ItemsOfGroup(int group) {
        std::vector<items::ItemRefs*> out;
        for (auto* item : Items().items) {
            if (item->groupId == group) {
                out.push_back(item);
            }
        }
        return out;
    }

    // Group ids of the tray, front to back.
    std::vector<int> TrayGroups() {
        std::vector<int> groups;
        for (auto* place : Levels().OpenedPlaces()) {
            if (place->item) {
                groups.push_back(place->item->groupId);
            }
        }
        return groups;
    }

    // An item in the box that the touch ray through its own screen point reaches first.
    items::ItemRefs* TappableItem(std::function<bool(items::ItemRefs*)> filter = {});
    // Taps the item through the pointer; fails the test when it cannot be reached.
    void Tap(items::ItemRefs* item);
    // Taps a reachable free item of the group; returns it (null when none can be reached).
    items::ItemRefs* TapGroup(int group);
    // A completed level with stars opens their claim first (when a rewarded ad is ready): waits
    // for its decline button to take a click and presses it, then steps until the level complete
    // view is open. Fails when neither shows within a few seconds.
    void DeclineStarsClaimIfShown();
    // Lets the heap settle.
    void Settle(float seconds = 3.0f) { session->StepSeconds(seconds); }

    // A new player meets the tutorial on the first level. Tests of everything else play that level as
    // the board, the clock and the wallet have it without the tutorial: its logic is switched off in
    // every game scene before the scene's first frame, unless a test sets this before Build.
    bool playTutorial = false;

    engine::Runtime runtime;
    engine::MemoryPreferencesStore store;
    engine::DebugConsole console;
    std::unique_ptr<GameSession> session;

private:
    static void SkipTutorial(engine::Scene& scene) {
        if (auto* tutorial = scene.Find<lobby::TutorialLogic>()) {
            tutorial->SetEnabled(false);
        }
    }

    engine::Subscription _skipTutorial;
};

}  // namespace game::testing
