// Progress is written when it is made: at a level's start and end, after every match, at most once a
// frame, and a cleared level whose completion is still pending is written as complete.
#include "game/GameTestFixture.h"

#include "game/frame/StoredDataJson.h"
#include "helpers/board_player.h"

namespace game::testing {

using levels::EnumLevelState;

class ProgressWriteTest : public GameTest {
protected:
    std::string Saved() { return store.GetString("LocalData").value_or(""); }
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(Saved(), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }
    // Clears the first level's board; returns on the frame of the last match.
    void ClearTheBoard() {
        Start();
        Settle();
        ASSERT_TRUE(board_player::ClearBoard(*session)) << "the board could not be cleared";
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
    }
};

TEST_F(ProgressWriteTest, ALevelIsWrittenWhenItStartsAndAfterEveryMatch) {
    Start();
    ASSERT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(*SavedRecord().itemPairsToGenerate, *Levels().itemPairsToGenerate);
    ASSERT_FALSE(Levels().itemPairsToGenerate->empty());
    Settle();
    int matches = 0;
    while (matches < 2) {
        auto* item = board_player::NextItem(*session);
        ASSERT_NE(item, nullptr);
        const size_t groups = Levels().itemPairsToGenerate->size();
        session->TapItem(*item);
        for (int frame = 0; frame < 120 && Levels().itemPairsToGenerate->size() == groups; ++frame) {
            session->Step();
        }
        if (Levels().itemPairsToGenerate->size() != groups) {
            ++matches;
            // Written at the end of the very frame the match was made in, without a pause or a quit.
            EXPECT_EQ(*SavedRecord().itemPairsToGenerate, *Levels().itemPairsToGenerate)
                << "match " << matches;
            EXPECT_EQ(*SavedRecord().itemsGroupsIdsAtPlaces, *Levels().itemsGroupsIdsAtPlaces);
        }
    }
}

TEST_F(ProgressWriteTest, RequestsAreWrittenOnceAtTheEndOfTheirFrame) {
    Start();
    auto& saver = Hub<SaveAndLoadDataFeature>();
    int writes = 0;
    auto counting = saver.PrepareDataForSaving.Subscribe([&writes] { ++writes; });
    saver.RequestSave.Raise();
    saver.RequestSave.Raise();
    Levels().OnAdditionalPlaceOpened.Raise();
    EXPECT_EQ(writes, 0) << "nothing is written before the frame ends";
    session->Step();
    EXPECT_EQ(writes, 1);
    session->Step();
    EXPECT_EQ(writes, 1) << "a frame without a request writes nothing";
}

TEST_F(ProgressWriteTest, TheLevelEndsAreWritten) {
    ClearTheBoard();
    while (Levels().state != EnumLevelState::LevelComplete) {
        ASSERT_EQ(SavedRecord().completeLevelsCount, 1) << "stored as complete from the last match on";
        session->Step();
    }
    EXPECT_EQ(SavedRecord().completeLevelsCount, 1);
    EXPECT_EQ(Levels().completeLevelsCount, 1);

    // The level failed views call this when a classic level is lost; its description is discarded.
    Levels().StartClassic();
    session->Step();
    ASSERT_FALSE(SavedRecord().itemPairsToGenerate->empty());
    Levels().SetLevelState(EnumLevelState::LevelFailed);
    session->Step();
    EXPECT_TRUE(SavedRecord().itemPairsToGenerate->empty());
}

// The second between the last match and the level's completion: a save there stores the level as
// complete, once, and the completion then reaches the same count.
TEST_F(ProgressWriteTest, GoingToTheBackgroundBeforeTheCompletionStoresTheLevelOnce) {
    ClearTheBoard();
    ASSERT_TRUE(Levels().levelCompletionPending);
    runtime.OnApplicationPause.Raise(true);
    const std::string inTheSecond = Saved();
    EXPECT_EQ(SavedRecord().completeLevelsCount, 1);
    EXPECT_TRUE(SavedRecord().itemPairsToGenerate->empty());
    EXPECT_TRUE(SavedRecord().itemsGroupsIdsAtPlaces->empty());
    runtime.OnApplicationPause.Raise(false);

    session->StepSeconds(1.1f);
    EXPECT_EQ(Levels().state, EnumLevelState::LevelComplete);
    EXPECT_EQ(Levels().completeLevelsCount, 1) << "not one more";
    EXPECT_EQ(SavedRecord().completeLevelsCount, 1);

    // The game killed in the background: the next start is on the save made in that second.
    StoreRecord(inTheSecond);
    Start();
    EXPECT_EQ(Levels().completeLevelsCount, 1);
    Settle(2.0f);
    EXPECT_EQ(Levels().state, EnumLevelState::Running);
    EXPECT_EQ(Levels().levelId, 1) << "the cleared level is not played again";
}

TEST_F(ProgressWriteTest, QuittingBeforeTheCompletionStoresTheLevel) {
    ClearTheBoard();
    session->Relaunch();
    session->Step();
    EXPECT_EQ(Levels().completeLevelsCount, 1);
    EXPECT_FALSE(Levels().levelCompletionPending);
    Settle(2.0f);
    EXPECT_EQ(Levels().levelId, 1);
    EXPECT_EQ(Levels().completeLevelsCount, 1);
}

}  // namespace game::testing
