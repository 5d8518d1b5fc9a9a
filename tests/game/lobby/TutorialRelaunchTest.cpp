#include "game/GameTestFixture.h"

#include "engine/store/SqlitePreferencesStore.h"
#include "engine/store/TempFolder.h"
#include "engine/ui/View.h"
#include "game/board/ItemModelRefs.h"
#include "game/frame/StoredDataJson.h"
#include "game/lobby/TutorialFeature.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <set>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using levels::EnumLevelState;

// A new player leaves the tutorial's level part-way and starts the program again, on the real
// SQLite store in a temporary folder: each launch opens the store file afresh, as a new process does.
class TutorialRelaunchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        playTutorial = true;
        OpenStore();
    }
    void TearDown() override {
        session.reset();
        GameTest::TearDown();
    }
    void OpenStore() {
        _file = engine::SqlitePreferencesStore::Open(_folder.Path() / "preferences.sqlite3");
        ASSERT_NE(_file, nullptr);
        runtime.store = _file.get();
    }
    // The player closes the window (the game saves), and the program starts again on the same file.
    void QuitAndLaunchAgain() {
        Quit();
        _file.reset();
        OpenStore();
        StartInLobby();
    }
    void Quit() {
        runtime.OnApplicationQuit.Raise();
        session.reset();
    }
    // The unfinished level of the stored record: its groups and its tray.
    void ExpectNoSavedBoard() {
        std::string error;
        const auto text = runtime.store->GetString("LocalData");
        ASSERT_TRUE(text);
        const auto record = StoredDataJson::Parse(*text, error);
        ASSERT_TRUE(record) << error;
        EXPECT_TRUE(record->itemPairsToGenerate->empty()) << *text;
        EXPECT_TRUE(record->itemsGroupsIdsAtPlaces->empty()) << *text;
    }
    void TapGroups(const std::vector<int>& groups) {
        for (int group : groups) {
            ASSERT_NE(TapGroup(group), nullptr) << "group " << group << " is out of reach";
            Settle(0.6f);
        }
    }

private:
    engine::test::TempFolder _folder;
    std::unique_ptr<engine::SqlitePreferencesStore> _file;
};

struct LeftTutorial {
    const char* name;
    std::vector<int> taps;  // the groups tapped, in order, before the window is closed
    bool offerOpen;         // the tray is full: the no-free-places offer waits for an answer
    bool tutorialOver;      // two matches ended the tutorial within its level
    friend void PrintTo(const LeftTutorial& c, std::ostream* os) { *os << c.name; }
};

class TutorialLeftPartWay : public TutorialRelaunchTest,
                            public ::testing::WithParamInterface<LeftTutorial> {};

TEST_P(TutorialLeftPartWay, TheNextLaunchStartsTheTutorialAfreshWithoutAWarning) {
    const LeftTutorial& c = GetParam();
    StartInLobby();
    ASSERT_TRUE(Hub<lobby::TutorialFeature>().isTutorialActive);
    const size_t items = Items().items.size();
    Settle(2.0f);
    TapGroups(c.taps);
    EXPECT_EQ(Levels().IsNoFreePlacesViewActive(), c.offerOpen);
    EXPECT_EQ(Hub<lobby::TutorialFeature>().isTutorialActive, !c.tutorialOver);
    const int lives = Hub<wallet::LivesFeature>().livesCount;
    const int coins = Hub<wallet::CoinsFeature>().coins;

    engine::LogCapture log;
    QuitAndLaunchAgain();
    session->StepSeconds(1.0f);
    for (const engine::LogLine& line : log.Lines()) {
        if (line.level >= engine::LogLevel::Warning) {
            ADD_FAILURE() << engine::ToString(line.level) << ": " << line.text;
        }
    }

    EXPECT_TRUE(Hub<lobby::TutorialFeature>().isTutorialActive);
    EXPECT_TRUE(Hub<lobby::TutorialFeature>().tutorialView.view->IsShown());
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_FALSE(Levels().isLevelContinued) << "the tutorial always starts afresh";
    EXPECT_EQ(Levels().completeLevelsCount, 0);
    // A new player's first level forgives leaving it, even on a full tray.
    EXPECT_EQ(Hub<wallet::LivesFeature>().livesCount, lives);
    EXPECT_EQ(Hub<wallet::CoinsFeature>().coins, coins);
    EXPECT_FALSE(Levels().IsNoFreePlacesViewActive());
    ASSERT_EQ(Items().items.size(), items);
    std::set<std::string> tutorialNames;
    for (const auto& model : Levels().settings.modelsForTutorial) {
        tutorialNames.insert(model->name);
    }
    for (const auto* item : Items().items) {
        EXPECT_EQ(item->state, items::EnumItemState::None) << "Item" << item->itemId << " is not in the box";
        EXPECT_TRUE(tutorialNames.count(item->model->source->name)) << item->model->source->name;
    }
    // Nor does this launch keep the tutorial's board, however it is left.
    TapGroups(c.taps);
    Quit();
    ExpectNoSavedBoard();
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialLeftPartWay,
                         ::testing::Values(LeftTutorial{"OneItemInTheTray", {0}, false, false},
                                           LeftTutorial{"AfterAMatch", {0, 0, 0, 1}, false, false},
                                           LeftTutorial{"OnAFullTray", {0, 0, 1, 1, 2, 2}, true, false},
                                           // The last group's item was placed after the tutorial ended.
                                           LeftTutorial{
                                               "AfterTheTutorialEnded", {0, 0, 0, 1, 1, 1, 2}, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
