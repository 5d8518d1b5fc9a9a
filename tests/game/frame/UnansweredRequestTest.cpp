/*
 * Switches off a logic component that answers another hub's request and checks that the asker
 * falls back to its default, with a single warning. Each UnansweredCase supplies a way to find the
 * component and the exact warnings expected. The parameterised test disables it between building
 * the session and the first frame, then plays part of a level; the last test disables one in a
 * running game instead. Both count warnings in a LogCapture, so the capture has to exist before
 * the request is first asked.
 */
#include "game/GameTestFixture.h"
#include "game/clock/TimeIsUpViewLogic.h"
#include "game/clock/TimerLogic.h"
#include "game/hints/GetMoreHintsViewLogic.h"
#include "game/lobby/LobbyLogic.h"
#include "game/stars/ClaimedStarsCompleteViewLogic.h"
#include "game/tourney/TourneyLevelCounterLogic.h"
#include "game/wallet/LivesFeature.h"
#include "game/wallet/LivesLogic.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

// Compares the whole text and the level, so a reworded warning or the same words at another level
// count as 0.
int WarningsReading(const engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) {
        count += line.level == engine::LogLevel::Warning && line.text == text ? 1 : 0;
    }
    return count;
}

// A subsystem whose logic answers a lower hub's request is switched off before the first frame: the
// asking hub names the missing answer once, its default holds, and the game plays on.
struct UnansweredCase {
    const char* name;
    // A finder instead of a pointer, because the cases are made before there is a scene to search.
    std::function<engine::Component*(engine::Scene&)> answerer;
    std::vector<std::string> warnings;
};

// The plain TEST_F below shares this fixture; it must not call GetParam, which has no value there.
class UnansweredRequestTest : public GameTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredRequestTest, LogsOnceAndTheDefaultHolds) {
    const auto& c = GetParam();
    StoreRecord(R"({"dataVersion": 1.0, "sessionsCount": 1, "completeLevelsCount": 3})");
    Build();
    // Disabled after Build has made the scene but before the first Step, so the answer is missing
    // from the first frame on.
    c.answerer(session->Scene())->SetEnabled(false);
    engine::LogCapture log;
    session->Step();
    // A level is started and played (without the lobby's logic there is no play button to press),
    // so every request is asked.
    Levels().StartClassic();
    Settle();
    // The values are group numbers, not counts: group 0 is tapped three times.
    for (const int group : {0, 0, 0}) {
        TapGroup(group);
    }
    Settle();
    for (const std::string& text : c.warnings) {
        // Exactly 1 fails both when the asker stays silent and when it repeats the warning on
        // later frames.
        EXPECT_EQ(WarningsReading(log, text), 1) << c.name << ": " << text;
    }
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running) << c.name;
}

// Wraps the typed search so that components of unrelated classes fit the one answerer signature.
template <class T>
std::function<engine::Component*(engine::Scene&)> FindLogic() {
    return [](engine::Scene& scene) -> engine::Component* { return scene.Find<T>(); };
}

// A request may have more than one asker: the hints offer is asked about by Coins and by Timer,
// and each gives its own warning, so that case lists two.
INSTANTIATE_TEST_SUITE_P(
    Answerers, UnansweredRequestTest,
    ::testing::Values(
        UnansweredCase{
            "TheClock",
            FindLogic<clock::TimerLogic>(),
            {"Levels: nothing answers whether the level waits for the time-is-up offer; it never waits"}},
        UnansweredCase{"TheLobby",
                       FindLogic<lobby::LobbyLogic>(),
                       {"Levels: nothing answers whether the tutorial runs; it does not"}},
        UnansweredCase{"TheLives",
                       FindLogic<wallet::LivesLogic>(),
                       {"Levels: nothing answers whether the player is out of lives; play is allowed"}},
        UnansweredCase{"TheTourney",
                       FindLogic<tourney::TourneyLevelCounterLogic>(),
                       {"Levels: nothing answers how many tourneys were played; the classic counter chooses "
                        "tourney boards"}},
        UnansweredCase{
            "TheStars",
            FindLogic<stars::ClaimedStarsCompleteViewLogic>(),
            {"Levels: nothing answers whether stars are enabled; the complete view opens without a claim"}},
        UnansweredCase{
            "TheTimeIsUpOffer",
            FindLogic<clock::TimeIsUpViewLogic>(),
            {"Coins: nothing answers whether the time-is-up offer is open; the level's counter takes it "
             "as closed"}},
        UnansweredCase{
            "TheHintsOffer",
            FindLogic<hints::GetMoreHintsViewLogic>(),
            {"Coins: nothing answers whether the get-more-hints offer is open; the level's counter takes "
             "it as closed",
             "Timer: nothing answers whether the get-more-hints offer is open; the countdown takes it as "
             "closed"}}),
    [](const ::testing::TestParamInfo<UnansweredCase>& p) { return std::string(p.param.name); });

// An answer that goes away while the game runs (its logic disabled) gives the default from then on,
// named once however often it is asked.
TEST_F(UnansweredRequestTest, AnAnswerGoneInPlayIsNamedOnce) {
    StoreRecord(R"({"dataVersion": 1.0, "sessionsCount": 1, "completeLevelsCount": 3})");
    StartInLobby();
    engine::LogCapture log;
    // With no lives left, reaching Running shows that the default decided and not a remaining
    // life.
    Hub<wallet::LivesFeature>().livesCount = 0;
    session->Scene().Find<wallet::LivesLogic>()->SetEnabled(false);
    PressPlay();
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running) << "out of lives unanswered: play is allowed";
    // Going back to the lobby lets the second press ask again; the count below must still be 1
    // after two starts.
    Levels().SetLevelState(levels::EnumLevelState::Lobby);
    session->Step();
    PressPlay();
    EXPECT_EQ(Levels().state, levels::EnumLevelState::Running);
    EXPECT_EQ(
        WarningsReading(log, "Levels: nothing answers whether the player is out of lives; play is allowed"),
        1);
}

}  // namespace
}  // namespace game::testing
