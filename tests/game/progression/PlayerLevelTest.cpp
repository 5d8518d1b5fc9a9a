/*
 * Drives a whole game session by pressing buttons and stepping frames, and checks how experience
 * and the player's level grow, are saved and are counted up on the lobby badge. A test stores a
 * JSON record, starts the scene from it, plays by matching groups, then compares the live features
 * with the record in the store. The real level moves when a level is completed, while the shown
 * one follows later in the lobby, so the two are checked apart. Event subscriptions belong to one
 * scene and have to be taken again after a relaunch.
 */
#include "engine/core/Log.h"
#include "engine/services/LocalHapticsService.h"
#include "engine/ui/Image.h"
#include "game/clock/TimerFeature.h"
#include "game/progression/PlayerLevelFeature.h"
#include "game/progression/ProgressionTestFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

using levels::EnumLevelState;

// Scene paths are looked up by node name, so renaming a node in the layout breaks the lookups
// here. The badge's number sits below this node at "/Icon/LevelText" and reads one above the
// stored level: level 1 shows "2".
constexpr const char* kBadge = "Canvas/Lobby/Pages/Content/MainMenu/PlayerLevel";
constexpr const char* kPlayText = "Canvas/Lobby/Pages/Content/MainMenu/StartLevelBtn/StartLevelText";

class PlayerLevelTest : public ProgressionTest {
protected:
    progression::PlayerLevelFeature& PlayerLevel() { return Hub<progression::PlayerLevelFeature>(); }

    // A returning player in the lobby, last run on `version`, at this player level and levels chest.
    void StartReturning(int level, int levelsChest = 0, const std::string& version = "1.2.3",
                        std::function<void(GameData&)> edit = {}) {
        // Doubled braces are literal braces to fmt, and {2} is used twice, so the previous and the
        // current version start out equal. Chest 2 is the levels chest. The lives are stamped with
        // the runtime clock's present time, so no time has passed since the last use.
        StoreRecord(fmt::format(
            R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":{0},"coins":200,"hints":3,)"
            R"("prevBundleVersion":"{2}","currentBundleVersion":"{2}",)"
            R"("lives":{{"livesCount":3,"lastUseTicks":{3}}},"chests":[{{"chest":2,"progress":{1}}}],)"
            R"("playerLevel":{{"experience":0,"level":{0}}}}})",
            level, levelsChest, version, runtime.clock.LocalNow().ticks));
        // The scene has to be running before the watches below, because they subscribe to features
        // that belong to it.
        StartInLobby(1, std::move(edit));
        ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
        WatchStars();
        WatchLandings();
        filledSubs.push_back(PlayerLevel().OnPlayerExperienceBarFilled.Subscribe([this] { ++barsFilled; }));
    }
    // A failed ASSERT in a helper leaves just that helper, not the test that called it, so a later
    // failure in the test may only be the echo of one here.
    void PlayAndMatchOnce() {
        PressPlay();
        ASSERT_EQ(Levels().state, EnumLevelState::Running);
        Settle(1.0f);
        ASSERT_TRUE(MatchOneGroup());
    }
    // Experience for one match: 200 shared over the items generated, so 40 items would give 5.
    // Call it once a level has been generated, since a count of zero would make the division
    // infinite.
    float PerMatch() { return 200.0f / static_cast<float>(Levels().generatedItemsCount); }
    // The button is a node name under the pause panel. The half second between the two taps gives
    // the pause view time to open before its button is pressed.
    void PauseAnd(const char* button) {
        TapUi("Canvas/Board/PauseBtn");
        session->StepSeconds(0.5f);
        TapUi(std::string("Canvas/PauseView/Panel/") + button);
    }
    // Ends in LevelFailed, by way of the time-is-up view and its close button. The level has to be
    // running already.
    void RunOutOfTime() {
        auto& timer = Hub<clock::TimerFeature>();
        // Steps one frame at a time and gives up at frame 1200, which is twenty seconds at sixty
        // frames a second. A test therefore needs a clock short enough to run out within that cap.
        for (int frame = 0; !timer.isTimeIsUpViewActive; ++frame) {
            ASSERT_LT(frame, 60 * 20) << "the clock did not run out";
            session->Step();
        }
        session->StepSeconds(0.5f);
        TapUi("Canvas/TimeIsUpView/CloseBtn");
        ASSERT_EQ(Levels().state, EnumLevelState::LevelFailed);
    }
    // Relaunch renews the landing watch itself, so the stars and the bar fills are the ones left
    // to subscribe again here. The count in barsFilled is not reset: a test that wants a fresh
    // count zeroes it first.
    void Relaunched(bool save) {
        filledSubs.clear();
        Relaunch(save);
        WatchStars();
        filledSubs.push_back(PlayerLevel().OnPlayerExperienceBarFilled.Subscribe([this] { ++barsFilled; }));
    }

    // Goes up by one for each bar-filled event, which the badge raises once per level counted up.
    int barsFilled = 0;
    std::vector<engine::Subscription> filledSubs;
};

// The ways on from a classic level in play.
enum class WayOn {
    Completed,
    RestartedFromThePause,
    LeftToTheLobbyAndContinued,
    FailedThenRestarted,
    FailedThenAbandoned
};

// What becomes of a classic level's experience at each way on from two matches.
struct ExperienceCase {
    const char* name;
    WayOn wayOn;
    bool keeps;  // the matches' experience is still there after
    // Checked against both the player level, which starts at 4, and the levels chest, which starts
    // at 0: a gain of 1 means level 5 and chest progress 1.
    int levelGained;
};

class ExperienceTransitionTest : public PlayerLevelTest,
                                 public ::testing::WithParamInterface<ExperienceCase> {
protected:
    // Expects a running level with matches made. Each way ends where the experience can be judged:
    // on the complete view, or in a level running again.
    void Go(WayOn wayOn) {
        switch (wayOn) {
            case WayOn::Completed:
                CompleteLevel();
                ASSERT_EQ(Levels().state, EnumLevelState::LevelComplete);
                break;
            case WayOn::RestartedFromThePause:
                PauseAnd("RestartBtn");
                ASSERT_EQ(Levels().state, EnumLevelState::Running);
                break;
            // The button text tells a kept level from a dropped one: "Continue" here, "Next Level"
            // after an abandoned failure. isLevelContinued then confirms that Play resumed the old
            // level instead of starting another.
            case WayOn::LeftToTheLobbyAndContinued:
                PauseAnd("LobbyBtn");
                ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
                ASSERT_EQ(Text(kPlayText), "Continue");
                PressPlay();
                ASSERT_TRUE(Levels().isLevelContinued);
                break;
            // The experience is checked before the restart button is pressed, which pins the
            // clearing to the failure itself and not to the restart.
            case WayOn::FailedThenRestarted:
                RunOutOfTime();
                EXPECT_EQ(PlayerLevel().experience, 0.0f);
                TapUi("Canvas/LevelFailedView/RestartBtn");
                ASSERT_EQ(Levels().state, EnumLevelState::Running);
                break;
            case WayOn::FailedThenAbandoned:
                RunOutOfTime();
                TapUi("Canvas/LevelFailedView/LobbyBtn");
                ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
                EXPECT_EQ(Text(kPlayText), "Next Level");
                PressPlay();
                ASSERT_EQ(Levels().state, EnumLevelState::Running);
                break;
        }
    }
};

TEST_P(ExperienceTransitionTest, EachMatchAddsItsShareAndEveryEndClearsIt) {
    const auto& c = GetParam();
    // Only the two failing ways need the clock to run out; the others keep the shipped timing, so
    // they cannot fail by accident while matching.
    const bool shortClock = c.wayOn == WayOn::FailedThenRestarted || c.wayOn == WayOn::FailedThenAbandoned;
    StartReturning(4, 0, "1.2.3", [shortClock](GameData& d) {
        if (shortClock) {
            // With no delay before the start and one second per item pair, the clock can run out
            // within the frame cap of RunOutOfTime.
            d.timer.delayBeforeStartTimer = 0.0f;
            d.timer.secondsPerItemPair = 1.0f;
        }
    });
    PlayAndMatchOnce();
    // Read after the first match because the share depends on the number of items generated, which
    // is known only once Play has built the level.
    const float share = PerMatch();
    ASSERT_NEAR(PlayerLevel().experience, share, 1e-4f);
    ASSERT_TRUE(MatchOneGroup());
    ASSERT_NEAR(PlayerLevel().experience, 2 * share, 1e-4f);
    // The record is written at the end of a frame, so one step has to pass before the store can
    // show the second match.
    session->Step();
    EXPECT_NEAR(SavedRecord().playerLevel.experience, 2 * share, 1e-4f) << "the match was not written";

    Go(c.wayOn);
    // With a share of 5, the two matches make 10: continuing after a visit to the lobby still
    // shows 10, and the other four ways show 0.
    EXPECT_NEAR(PlayerLevel().experience, c.keeps ? 2 * share : 0.0f, 1e-4f);
    EXPECT_EQ(PlayerLevel().level, 4 + c.levelGained);
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), c.levelGained);
    session->Step();
    EXPECT_EQ(SavedRecord().playerLevel.level, 4 + c.levelGained);
    EXPECT_EQ(SavedChest(EnumChest::Levels), c.levelGained);
}

// The last argument turns each row's name into the test's name, so names have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ends, ExperienceTransitionTest,
    ::testing::Values(ExperienceCase{"Completed", WayOn::Completed, false, 1},
                      ExperienceCase{"RestartedFromThePause", WayOn::RestartedFromThePause, false, 0},
                      ExperienceCase{"LeftToTheLobbyAndContinued", WayOn::LeftToTheLobbyAndContinued, true,
                                     0},
                      ExperienceCase{"FailedThenRestarted", WayOn::FailedThenRestarted, false, 0},
                      ExperienceCase{"FailedThenAbandoned", WayOn::FailedThenAbandoned, false, 0}),
    [](const ::testing::TestParamInfo<ExperienceCase>& p) { return std::string(p.param.name); });

// A level gained shows on the next lobby visit: the badge counts up after its delay, one level per
// step, with a levels icon into the levels chest; a relaunch then keeps the level once and replays
// nothing.
TEST_F(PlayerLevelTest, TheBadgeCountsUpInTheLobbyAndARelaunchKeepsTheLevelOnce) {
    StartReturning(1);
    EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "2");
    PlayAndMatchOnce();
    CompleteLevel();
    DeclineStarsClaimIfShown();
    TapUi("Canvas/LevelCompleteView/NextLevelBtn");
    // The second level starts straight from the complete view, with no lobby visit between, so two
    // gained levels wait for the badge at once.
    Settle(1.0f);
    CompleteLevel();
    DeclineStarsClaimIfShown();
    // The real level has moved from 1 to 3 while the shown one still stands at 1; that gap is what
    // the lobby counts through.
    ASSERT_EQ(PlayerLevel().level, 3);
    EXPECT_EQ(PlayerLevel().visualLevel, 1);
    // Drops landings from the play so far, so that the shares checked below come from the lobby
    // alone.
    landings.clear();
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "2") << "counted before its delay";
    const auto& s = PlayerLevel().settings;
    // Waits for the delay and one fill, plus a small margin. Were the delay 1.0 and the fill 0.5,
    // this would stop at 1.55, past the first count at 1.5 and short of the second at 2.0; the
    // next step of 0.5 then passes it.
    session->StepSeconds(s.addExperienceDelay + s.experienceFillSpeed + 0.05f);
    EXPECT_EQ(barsFilled, 1);
    EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "3");
    session->StepSeconds(s.experienceFillSpeed);
    EXPECT_EQ(barsFilled, 2);
    EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "4");
    StepUntilLanded();
    session->StepSeconds(1.0f);
    // Two icons landed with a share of 1 each, one per level counted, instead of a single share of
    // 2.
    EXPECT_EQ(Shares(EnumStuff::Levels), (std::vector<int>{1, 1}));
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Levels), 2);
    EXPECT_EQ(barsFilled, 2) << "counted past the level";
    EXPECT_EQ(DumpedHubs()["playerLevel"]["level"], 3);
    EXPECT_EQ(DumpedHubs()["playerLevel"]["levelText"], "4");

    barsFilled = 0;
    // The passes build on each other: the first quits with a save, and the second, without one,
    // starts from what is already in the store.
    for (const bool save : {true, false}) {
        Relaunched(save);
        ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
        session->StepSeconds(3.0f);
        EXPECT_EQ(PlayerLevel().level, 3) << (save ? "after a quit" : "after a kill");
        EXPECT_EQ(PlayerLevel().visualLevel, 3);
        EXPECT_EQ(Chests().Progress(EnumChest::Levels), 2);
        EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "4");
        EXPECT_TRUE(Shares(EnumStuff::Levels).empty()) << "a relaunch replayed the count-up";
    }
    EXPECT_EQ(barsFilled, 0);
}

// Each level the badge counts up gives a medium impact, while vibration is on.
TEST_F(PlayerLevelTest, EachLevelCountedUpGivesAMediumImpact) {
    StartReturning(1);
    PlayAndMatchOnce();
    CompleteLevel();
    DeclineStarsClaimIfShown();
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    // A cast to a reference throws if the runtime holds another haptics service, so the test stops
    // here instead of reading a wrong object.
    auto& haptics = dynamic_cast<engine::LocalHapticsService&>(runtime.services.Haptics());
    // Forgets the feedback given while playing, so the exact comparison below sees just the impact
    // of the one level counted.
    haptics.Clear();
    const auto& s = PlayerLevel().settings;
    session->StepSeconds(s.addExperienceDelay + s.experienceFillSpeed + 0.05f);
    ASSERT_EQ(barsFilled, 1);
    EXPECT_EQ(haptics.Played(), std::vector<engine::HapticFeedback>{engine::HapticFeedback::MediumImpact});
}

// A relaunch in the middle of the count-up starts with the badge at the real level: nothing is
// replayed, nothing more lands in the levels chest.
TEST_F(PlayerLevelTest, ACountUpCutByARelaunchIsNotReplayed) {
    StartReturning(2);
    PlayAndMatchOnce();
    CompleteLevel();
    DeclineStarsClaimIfShown();
    TapUi("Canvas/LevelCompleteView/LobbyBtn");
    // A single frame in the lobby is too short for the badge to count, so the relaunch comes while
    // the gained level is still waiting to be shown.
    session->Step();
    Relaunched(true);
    session->StepSeconds(3.0f);
    EXPECT_EQ(PlayerLevel().visualLevel, 3);
    EXPECT_EQ(barsFilled, 0);
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), 1);
    EXPECT_EQ(Chests().VisualProgress(EnumChest::Levels), 1);
}

// Killed in the second between the last match and the completion: the save of that second holds
// the level's gain already, and the start after it pays it once.
TEST_F(PlayerLevelTest, AKillInTheCompletionSecondKeepsTheLevelAndItsChestShareOnce) {
    StartReturning(1, 4);
    PlayAndMatchOnce();
    // Matches by hand instead of calling CompleteLevel, to stop as soon as the box is empty and
    // before the completion is carried out. The cap of 20 keeps the loop finite; if items were
    // left, the pending check below would fail.
    for (int i = 0; i < 20 && ItemsInBox() > 0; ++i) {
        ASSERT_TRUE(MatchOneGroup());
    }
    ASSERT_TRUE(Levels().levelCompletionPending);
    // The pause event makes the game save at once. The text is copied out now because the session
    // goes on and later saves replace it.
    runtime.OnApplicationPause.Raise(true);
    const std::string inTheSecond = store.GetString("LocalData").value_or("");
    EXPECT_EQ(SavedRecord().playerLevel, (PlayerLevelLocalData{0.0f, 2}));
    EXPECT_EQ(SavedChest(EnumChest::Levels), 5);
    runtime.OnApplicationPause.Raise(false);
    // Slightly more than the one second of waiting, so the completion runs. It must not add to the
    // gain the save already counted: level 2 and chest 5 stay as they are.
    session->StepSeconds(1.1f);
    ASSERT_EQ(Levels().state, EnumLevelState::LevelComplete);
    EXPECT_EQ(PlayerLevel().level, 2) << "not one more";
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), 5);

    // The kill: the next start is on the save made in that second.
    StoreRecord(inTheSecond);
    // Relaunches without saving; a save here would overwrite the record just put back with the
    // finished session's own.
    Relaunched(false);
    EXPECT_EQ(PlayerLevel().level, 2);
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), 5);
    EXPECT_EQ(PlayerLevel().experience, 0.0f);
}

// The first start of another version (newer or older) drops the unfinished level, its experience
// and its stars, and keeps what the player owns; the start after it is no update any more.
class VersionChangeTest : public PlayerLevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(VersionChangeTest, DropsTheUnfinishedLevelOnceAndKeepsWhatThePlayerOwns) {
    StartReturning(1, 3);
    PlayAndMatchOnce();
    PauseAnd("LobbyBtn");
    ASSERT_EQ(Text(kPlayText), "Continue");
    const float experience = PlayerLevel().experience;
    ASSERT_GT(experience, 0.0f);
    ASSERT_GT(Stars().starsCount, 0);
    // Copied as plain numbers before the relaunch, to compare with the features of the scene that
    // follows.
    const int coins = Coins().coins;
    const int lives = Lives().livesCount;
    const int hints = Hints().hintsCount;

    // Has to be set before the relaunch, as the start compares it with the version in the record,
    // "1.2.3" here.
    runtime.appVersion = GetParam();
    Relaunched(true);
    ASSERT_EQ(Levels().state, EnumLevelState::Lobby);
    EXPECT_EQ(Text(kPlayText), "Next Level");
    EXPECT_TRUE(Levels().itemPairsToGenerate->empty());
    EXPECT_TRUE(Levels().itemsGroupsIdsAtPlaces->empty());
    EXPECT_EQ(PlayerLevel().experience, 0.0f);
    EXPECT_EQ(Stars().starsCount, 0);
    EXPECT_EQ(PlayerLevel().level, 1);
    EXPECT_EQ(Chests().Progress(EnumChest::Levels), 3);
    EXPECT_EQ(Coins().coins, coins);
    EXPECT_EQ(Lives().livesCount, lives) << "the dropped level cost a life";
    EXPECT_EQ(Hints().hintsCount, hints);
    session->Step();
    // The stored version has moved on together with the drop, which is why the next start on this
    // version no longer counts as an update.
    const StoredData saved = SavedRecord();
    EXPECT_TRUE(saved.itemPairsToGenerate->empty()) << "the drop was not written";
    EXPECT_EQ(saved.currentBundleVersion, GetParam());

    // The same version again: a level left now is kept.
    PlayAndMatchOnce();
    PauseAnd("LobbyBtn");
    const float kept = PlayerLevel().experience;
    Relaunched(true);
    EXPECT_EQ(Text(kPlayText), "Continue");
    EXPECT_NEAR(PlayerLevel().experience, kept, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionChangeTest, ::testing::Values("1.3.0", "1.1.0"));

// A record of another build that names no version cannot tell an update: its level is kept.
TEST_F(PlayerLevelTest, ARecordThatNamesNoVersionKeepsItsUnfinishedLevel) {
    StartReturning(1, 0, "");
    PlayAndMatchOnce();
    PauseAnd("LobbyBtn");
    // As the record of that build would be: no version at all.
    session->Step();
    auto saved = SavedRecord();
    // Cleared in the saved record, after the session has written it, because a save carries the
    // running version. The relaunch below does not save, so the edited record is the one loaded.
    saved.prevBundleVersion.clear();
    saved.currentBundleVersion.clear();
    StoreRecord(StoredDataJson::ToJson(saved).dump());
    Relaunched(false);
    EXPECT_EQ(Text(kPlayText), "Continue");
}

// Stored values no level could have are taken as 0, each with a log line.
TEST_F(PlayerLevelTest, ANegativeStoredLevelOrExperienceIsTakenAsZero) {
    // Has to exist before the start, since the warnings are logged while the record is being
    // loaded.
    engine::LogCapture log;
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":3,)"
                R"("playerLevel":{"experience":-12.5,"level":-4}})");
    StartInLobby();
    EXPECT_EQ(PlayerLevel().level, 0);
    EXPECT_EQ(PlayerLevel().experience, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a level of -4; taken as 0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "an experience of -12.5; taken as 0"));
    EXPECT_EQ(Text(std::string(kBadge) + "/Icon/LevelText"), "1");
    session->Step();
    PressPlay();
    session->Step();
    // The zeros are written back too, so the negative values are gone from the store after play
    // begins.
    EXPECT_EQ(SavedRecord().playerLevel, (PlayerLevelLocalData{0.0f, 0}));
}

// The bar shows the stars chest's shown progress within the authored fill range.
TEST_F(PlayerLevelTest, TheBarFollowsTheStarsChestWithinItsRange) {
    StoreRecord(R"({"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":3,)"
                R"("chests":[{"chest":1,"progress":5}]})");
    StartInLobby(1, [](GameData& d) {
        d.progression.playerLevel.fillAmountRange = {0.1f, 0.9f};
        StarsChest(20)(d);
    });
    // Progress 5 of 20 is a quarter, and a quarter of the 0.8 between 0.1 and 0.9 is 0.2, so the
    // fill is 0.3.
    EXPECT_NEAR(PlayerLevel().refs.fillImage->fillAmount, 0.1f + 0.25f * 0.8f, 1e-5f);
    // The events are raised directly with 30, above the chest's 20. Without a limit the fill would
    // be 0.1 + 1.5 * 0.8 = 1.3; it has to stop at the upper end of the range.
    Chests().OnChangeProgress.Raise(EnumChest::Stars, 30);
    Chests().OnChangeVisualProgress.Raise(EnumChest::Stars, 30);
    EXPECT_NEAR(PlayerLevel().refs.fillImage->fillAmount, 0.9f, 1e-5f) << "a full chest fills the bar";
}

}  // namespace
}  // namespace game::testing
