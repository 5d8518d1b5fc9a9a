/*
 * Checks that game time stops while a named hold is in place and real time runs on, and that
 * timeScale takes effect again once the holds are gone.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTest, GameTimeStandsStillUntilEveryHolderHasLetGo) {
    engine::Time time;
    time.Hold("offer");
    time.Hold("interstitial");
    time.Hold("offer");  // a second hold under one name is the same hold
    time.Advance(0.1f);
    EXPECT_EQ(time.GameTime(), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(time.RealTime()), 0.1f);

    time.Release("interstitial");
    time.Advance(0.1f);
    EXPECT_EQ(time.GameTime(), 0.0) << "the offer still holds the game under the closed ad";

    time.Release("offer");
    time.Release("never held");
    // Of the three 0.1 s steps this is the first to reach game time, which therefore stands at 0.1
    // and not 0.3.
    time.Advance(0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(time.GameTime()), 0.1f);
    EXPECT_FALSE(time.IsHeld());
}

TEST(TimeTest, AHoldOverridesTheScaleAndReleasingRestoresIt) {
    engine::Time time;
    time.timeScale = 0.5f;
    time.Hold("pause");
    EXPECT_EQ(time.Scale(), 0.0f);
    time.Release("pause");
    EXPECT_EQ(time.Scale(), 0.5f);
    time.Advance(0.2f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.1f);
}

}  // namespace
