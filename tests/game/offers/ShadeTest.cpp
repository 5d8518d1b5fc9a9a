// The board's shade on the real scene: every pop-up that darkens the board wants it, and it is shown
// exactly while one of them is, in whatever order they open and close; a hand-over between two of
// them in one frame leaves it as it was on screen.
#include "engine/core/GameObject.h"
#include "engine/ui/View.h"
#include "game/GameTestFixture.h"

namespace game::testing::shade {
namespace {

// The views of data/ui.json that open over the board's shade.
const std::vector<std::string> kFronts = {
    "Canvas/LevelCompleteView",  "Canvas/LevelFailedView",  "Canvas/PauseView",        "Canvas/ClaimStars",
    "Canvas/ClaimStarsRoulette", "Canvas/NoFreePlacesView", "Canvas/GetMoreLivesView", "Canvas/TimeIsUpView",
};

class ShadeTest : public GameTest {
protected:
    engine::View& ViewAt(const std::string& path) {
        auto* object = session->Scene().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::View>();
    }
    bool ShadeShown() { return Levels().refs.shade->IsShown(); }
};

TEST_F(ShadeTest, ShowsExactlyWhileAViewThatWantsItIsShown) {
    StartInLobby();
    ASSERT_FALSE(ShadeShown());
    for (const std::string& first : kFronts) {
        for (const std::string& second : kFronts) {
            const std::string pair = first + " then " + second;
            ViewAt(first).Show();
            EXPECT_TRUE(ShadeShown()) << pair;
            ViewAt(second).Show();
            ViewAt(first).Hide();
            EXPECT_EQ(ShadeShown(), first != second) << pair << ": the second is still open";
            ViewAt(second).Hide();
            EXPECT_FALSE(ShadeShown()) << pair;
        }
    }
    // Views of their own, and the lobby, want none.
    for (const char* other : {"Canvas/Lobby", "Canvas/GetMoreHints"}) {
        ViewAt(other).Show();
        EXPECT_FALSE(ShadeShown()) << other;
        ViewAt(other).Hide();
    }
}

TEST_F(ShadeTest, AHandOverInOneFrameKeepsItOnScreen) {
    StartInLobby();
    ViewAt("Canvas/TimeIsUpView").Show();
    session->StepSeconds(1.0f);
    ViewAt("Canvas/TimeIsUpView").Hide();
    ViewAt("Canvas/LevelFailedView").Show();
    EXPECT_FLOAT_EQ(Levels().refs.shade->CurrentLook().alpha, 1.0f) << "no fade-in anew";
    ViewAt("Canvas/LevelFailedView").Hide();
    EXPECT_TRUE(Levels().refs.shade->IsFadingOut());
}

}  // namespace
}  // namespace game::testing::shade
