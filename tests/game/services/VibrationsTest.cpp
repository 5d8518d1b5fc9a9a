#include "engine/core/JsonFieldWriter.h"
#include "engine/core/SceneStack.h"
#include "engine/services/LocalHapticsService.h"
#include "game/hints/HintsTestFixture.h"
#include "game/services/VibrationsFeature.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game::testing {
namespace {

using Haptic = engine::HapticFeedback;

// The real game scene with hints from the first level on; the local haptics keep what was played.
class VibrationsTest : public HintsTest {
protected:
    engine::LocalHapticsService& Haptics() {
        return dynamic_cast<engine::LocalHapticsService&>(runtime.services.Haptics());
    }
    services::VibrationsFeature& Vibrations() { return Hub<services::VibrationsFeature>(); }
    // The switch as the testers' console flips it (the settings view raises the same event).
    void Switch() { console.Execute("vibrations"); }
    bool StoredDisabled() {
        const auto record = nlohmann::json::parse(store.GetString("LocalData").value_or("{}"));
        return record.value("isVibrationsDisabled", false);
    }
    // Taps three reachable items of the group, one after another.
    void TapThree(int group) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(TapGroup(group), nullptr) << "no reachable item of group " << group;
        }
        Settle(1.0f);
    }
};

// What the player does, with vibration on or off before it, and the haptics it must give.
struct VibrationCase {
    const char* name;
    bool disabledBefore;
    enum class Act { PlaceOne, MatchThree, Switch } act;
    std::vector<Haptic> played;
    friend void PrintTo(const VibrationCase& c, std::ostream* os) { *os << c.name; }
};

class VibrationTableTest : public VibrationsTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationTableTest, EachEventPlaysItsHapticOnlyWhileVibrationIsOn) {
    const VibrationCase& c = GetParam();
    StartLevel();
    if (c.disabledBefore) {
        Switch();
        ASSERT_TRUE(Vibrations().isVibrationsDisabled);
    }
    Haptics().Clear();
    switch (c.act) {
        case VibrationCase::Act::PlaceOne:
            ASSERT_NE(TapGroup(0), nullptr);
            Settle(1.0f);
            break;
        case VibrationCase::Act::MatchThree:
            TapThree(0);
            ASSERT_EQ(CountIn(0, State::Matched), 3);
            break;
        case VibrationCase::Act::Switch:
            Switch();
            EXPECT_EQ(Vibrations().isVibrationsDisabled, !c.disabledBefore);
            break;
    }
    EXPECT_EQ(Haptics().Played(), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Events, VibrationTableTest,
    ::testing::Values(
        VibrationCase{"PlacedOn", false, VibrationCase::Act::PlaceOne, {Haptic::Selection}},
        VibrationCase{"PlacedOff", true, VibrationCase::Act::PlaceOne, {}},
        VibrationCase{"MatchedOn",
                      false,
                      VibrationCase::Act::MatchThree,
                      {Haptic::Selection, Haptic::Selection, Haptic::Selection, Haptic::MediumImpact}},
        VibrationCase{"MatchedOff", true, VibrationCase::Act::MatchThree, {}},
        VibrationCase{"SwitchedOnGivesOneMedium", true, VibrationCase::Act::Switch, {Haptic::MediumImpact}},
        VibrationCase{"SwitchedOffGivesNone", false, VibrationCase::Act::Switch, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A hint sends three items to the tray in one frame: one selection feedback for them, and one
// medium impact when they match.
TEST_F(VibrationsTest, AHintPlacingThreeItemsInOneFrameGivesOneFeedbackOfEachKind) {
    StartLevel();
    Haptics().Clear();
    int placedInOneFrame = 0;
    auto watch = Items().OnItemStateSet.Subscribe(
        [&](items::ItemRefs* item) { placedInOneFrame += item->state == State::Placed ? 1 : 0; });
    ClickHint();
    ASSERT_EQ(placedInOneFrame, 3);
    Settle(2.0f);
    EXPECT_EQ(Haptics().Played(), (std::vector<Haptic>{Haptic::Selection, Haptic::MediumImpact}));
}

// Several matches in one frame (the testers' match-all key) are one medium impact.
TEST_F(VibrationsTest, MatchesInOneFrameGiveOneMediumImpact) {
    StartLevel([](GameData& data) { data.items.matchAllItemsOnSpaceDown = true; });
    Haptics().Clear();
    runtime.input.SetKey(engine::Key::Space, true);
    session->Step();
    runtime.input.SetKey(engine::Key::Space, false);
    session->Step();
    ASSERT_GE(CountIn(1, State::Matched) + CountIn(2, State::Matched), 6) << "several groups matched";
    EXPECT_EQ(Haptics().Played(), std::vector<Haptic>{Haptic::MediumImpact});
}

// The choice is written at the end of the frame it was made in and read back by the next launch.
TEST_F(VibrationsTest, TheSwitchIsSavedInItsFrameAndKeptAcrossARelaunch) {
    StartLevel();
    Switch();
    session->Step();
    EXPECT_TRUE(StoredDisabled());
    session->Relaunch();
    Settle(1.0f);
    EXPECT_TRUE(Vibrations().isVibrationsDisabled);
    Haptics().Clear();
    if (Levels().state == levels::EnumLevelState::Lobby) {
        PressPlay();
    }
    Settle(2.0f);
    ASSERT_EQ(Levels().state, levels::EnumLevelState::Running);
    ASSERT_NE(TapGroup(0), nullptr);
    Settle(1.0f);
    EXPECT_TRUE(Haptics().Played().empty()) << "still off after the relaunch";
    Switch();
    session->Step();
    EXPECT_FALSE(StoredDisabled());
}

}  // namespace
}  // namespace game::testing
