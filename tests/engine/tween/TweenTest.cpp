/*
 * Tests that drive a tween engine by hand with fixed time steps and compare the result with values
 * worked out beforehand. The fixture owns the engine and a float; its tweens read and write that
 * float through two lambdas, so it moves when the engine is updated or when a tween is killed with
 * completion. A typical test builds a tween, adds callbacks that count or record, steps the engine
 * and then compares. Quarter-second steps are exact in binary, which lets many checks use
 * EXPECT_EQ instead of a tolerance.
 */
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenHandle.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public testing::Test {
protected:
    // Linear easing makes the value a plain fraction of the elapsed time. The reference is
    // returned for chaining, and a later SetEase on it replaces the linear one.
    Tween& ValueTo(float end, float duration) {
        return engine
            .To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(int frames, float seconds = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            engine.Update(seconds, seconds);
        }
    }

    TweenEngine engine;
    float value = 0.0f;
};

// The fifth step falls after the end, so a repeated update would show up as a fifth entry in the
// list.
TEST_F(TweenTest, PassesEvenValuesAndLandsExactlyOnTheEnd) {
    Tween& tween = ValueTo(10.0f, 1.0f);
    std::vector<float> seen;
    tween.OnUpdate([&] { seen.push_back(value); });
    Step(5);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LandsExactlyOnTheEndWithUnevenStepsAndAnOvershootingEase) {
    value = 0.1f;
    int completed = 0;
    ValueTo(0.7f, 1.0f).SetEase(Ease::OutElastic).OnComplete([&] { ++completed; });
    Step(3, 0.3f);
    EXPECT_EQ(completed, 0);
    Step(1, 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 0.7f);
}

// Sixty float additions of 1/60 need not sum to exactly 1, yet the tween must finish on frame 60,
// neither one early nor one late.
TEST_F(TweenTest, SixtyFramesOfOneSixtiethCompleteAOneSecondTween) {
    int completed = 0;
    ValueTo(1.0f, 1.0f).OnComplete([&] { ++completed; });
    Step(59, 1.0f / 60.0f);
    EXPECT_EQ(completed, 0);
    Step(1, 1.0f / 60.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CapturesTheStartValueWhenItStartsNotWhenCreated) {
    ValueTo(10.0f, 1.0f);
    // Changed after creation but before the first update, so the way runs from 6 to 10 and its
    // half is 8. A start captured at creation would give 5.
    value = 6.0f;
    Step(2);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereAnEarlierOneLeftTheValue) {
    ValueTo(10.0f, 0.5f);
    // Both tweens exist from the beginning, but this one reads its start only once its delay is
    // over. It finds 10 there, so half of its 0.5 s gives 10 + (20 - 10) / 2 = 15.
    ValueTo(20.0f, 0.5f).SetDelay(0.5f);
    Step(2);
    EXPECT_EQ(value, 10.0f);
    Step(1);
    EXPECT_FLOAT_EQ(value, 15.0f);
    Step(1);
    EXPECT_EQ(value, 20.0f);
}

TEST_F(TweenTest, DelayHoldsTheValueThenTheRestOfTheStepCounts) {
    value = 3.0f;
    int started = 0;
    Tween& tween = ValueTo(13.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    Step(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    value = 4.0f;  // moved by someone else during the delay: the tween starts from here
    // The first step used 0.25 s of the delay. This one spends the other 0.25 s on it and passes
    // the remaining 0.25 s to the tween, giving 4 + 9 * 0.25 = 6.25.
    Step(1, 0.5f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f + 9.0f * 0.25f);
    Step(4);
    EXPECT_EQ(value, 13.0f);
    EXPECT_EQ(started, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values;  // after each half-second step of a 1 s tween from 0 to 10
};

// When a Restart pass ends with more to come, the value is already back at 0, so 10 appears only
// after the last pass. Yoyo turns round at the ends, so an even number of passes finishes at 0.
// Incremental starts a pass where the previous one ended.
TEST_F(TweenTest, LoopsRepeatBounceOrBuildUp) {
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 3, {5, 0, 5, 0, 5, 10}},
        {"yoyo twice", LoopType::Yoyo, 2, {5, 10, 5, 0}},
        {"yoyo three times", LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}},
        {"incremental", LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int steps = 0;
        int completed = 0;
        std::vector<float> seen;
        Tween& tween = ValueTo(10.0f, 1.0f).SetLoops(c.loops, c.type);
        tween.OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completed;
            // Checked inside the callback to fix the order: the last pass reports its step before
            // the whole tween reports completion.
            EXPECT_EQ(steps, c.loops);
        });
        // Two steps more than the case lists, to show that the value stays put and no callback
        // repeats after the end.
        for (size_t i = 0; i < c.values.size() + 2; ++i) {
            Step(1, 0.5f);
            seen.push_back(value);
        }
        std::vector<float> expected = c.values;
        expected.push_back(c.values.back());
        expected.push_back(c.values.back());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(steps, c.loops);
    }
}

TEST_F(TweenTest, AnEndlessTweenRunsUntilKilledAndNeverCompletesOnItsOwn) {
    int steps = 0;
    int completed = 0;
    Tween& tween = ValueTo(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    tween.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
    TweenHandle handle = tween.Handle();
    // 100 quarter-second steps are 25 s, so exactly 25 one-second passes have ended.
    Step(100);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(completed, 0);
    // Moves into the middle of a pass, so that the kill leaves a value that is not one of the
    // ends.
    Step(1);
    handle.Kill();
    float left = value;
    Step(4);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(value, left);
    EXPECT_EQ(completed, 0);
}

// With no last pass to jump to, completion goes to the end of the pass in progress. Five steps are
// 1.25 s, in Yoyo's second pass, which runs back to 0; nine are 2.25 s, in the third, which runs
// forward to 10.
TEST_F(TweenTest, CompletingAnEndlessTweenFinishesItsCurrentPass) {
    struct Case {
        LoopType type;
        int steps;  // quarter seconds before the kill
        float end;
    };
    for (Case c :
         {Case{LoopType::Restart, 9, 10.0f}, Case{LoopType::Yoyo, 5, 0.0f}, Case{LoopType::Yoyo, 9, 10.0f}}) {
        value = 0.0f;
        int completed = 0;
        TweenHandle handle =
            ValueTo(10.0f, 1.0f).SetLoops(-1, c.type).OnComplete([&] { ++completed; }).Handle();
        Step(c.steps);
        handle.Kill(true);
        EXPECT_EQ(value, c.end);
        EXPECT_EQ(completed, 1);
        Step(2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheFinalValueIsSet) {
    int target = 0;
    std::vector<std::string> calls;
    ValueTo(10.0f, 0.5f).SetTarget(&target).OnComplete([&] {
        calls.push_back("complete at " + std::to_string(value));
        // By the time the callback runs, the engine no longer counts the tween as active on its
        // target.
        EXPECT_FALSE(engine.IsTweening(&target));
    });
    Step(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete at " + std::to_string(10.0f)}));
}

TEST_F(TweenTest, KillingLeavesTheValueOrCompletesIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        value = 0.0f;
        int completed = 0;
        Tween& tween = ValueTo(10.0f, 1.0f).OnComplete([&] { ++completed; });
        Step(1);
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(value, complete ? 10.0f : 2.5f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        tween.Kill(true);  // already over: nothing more happens
        Step(4);
        EXPECT_EQ(value, complete ? 10.0f : 2.5f);
        EXPECT_EQ(completed, complete ? 1 : 0);
    }
}

// No update runs here. Kill(true) alone has to skip the delay, run OnStart, read the start of 4
// and add the relative 10.
TEST_F(TweenTest, CompletingDuringTheDelayStillCapturesAndLands) {
    value = 4.0f;
    int started = 0;
    ValueTo(10.0f, 1.0f).SetRelative().SetDelay(2.0f).OnStart([&] { ++started; }).Kill(true);
    EXPECT_EQ(value, 14.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    // Declared before the tween so that the lambda can capture it by reference. It is assigned
    // once the chain is built, before the first Step can run the callback.
    TweenHandle self;
    int completed = 0;
    self = ValueTo(10.0f, 1.0f)
               .OnUpdate([&] {
                   if (value >= 5.0f) {
                       self.Kill();
                   }
               })
               .OnComplete([&] { ++completed; })
               .Handle();
    Step(6);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CompletingItselfFromItsLastUpdateCompletesOnce) {
    // At 5 the callback completes a tween that is only halfway. At 10 it does so in the update
    // that is ending the tween anyway, where two completions could meet.
    for (float trigger : {5.0f, 10.0f}) {
        SCOPED_TRACE(trigger);
        value = 0.0f;
        TweenHandle self;
        int completed = 0;
        self = ValueTo(10.0f, 1.0f)
                   .OnUpdate([&] {
                       if (value >= trigger) {
                           self.Kill(true);
                       }
                   })
                   .OnComplete([&] { ++completed; })
                   .Handle();
        Step(6);
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, ATweenCreatedInOnCompleteStartsMovingInTheNextUpdate) {
    float other = 0.0f;
    int started = 0;
    ValueTo(10.0f, 0.5f).OnComplete([&] {
        engine.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnStart([&] { ++started; });
    });
    // The second step completes the first tween and creates the new one inside that same update.
    // The new one must not start or take time from it; its first 0.25 s comes with the next step.
    Step(2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_EQ(started, 0);
    Step(1);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenTest, TweensUpdateInCreationOrderSoTheLaterOneWins) {
    std::vector<int> order;
    ValueTo(10.0f, 1.0f).OnUpdate([&] { order.push_back(1); });
    ValueTo(-10.0f, 1.0f).OnUpdate([&] { order.push_back(2); });
    Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The second one started from the 2.5 the first one had just set: 2.5 + (-10 - 2.5) / 4.
    EXPECT_FLOAT_EQ(value, -0.625f);
}

// Time spent paused is not made up later: the two held steps add nothing, and the next one goes
// from 2.5 to 5.
TEST_F(TweenTest, APausedTweenHoldsUntilPlayed) {
    Tween& tween = ValueTo(10.0f, 1.0f);
    Step(1);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Step(2);
    EXPECT_EQ(value, 2.5f);
    tween.Play();
    Step(1);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ACustomCurveShapesTheWayButTheEndsStayExact) {
    // Half the time squared is 0.25, so the value is 2.5 and not 5.
    ValueTo(10.0f, 1.0f).SetEase([](float t) { return t * t; });
    Step(2);
    EXPECT_FLOAT_EQ(value, 2.5f);
    value = 0.0f;
    // The first tween still has half a second to run beside this one, and both end at 10. This
    // curve never returns 1, so reaching 10 shows that the last update sets the end value instead
    // of asking the curve.
    ValueTo(10.0f, 1.0f).SetEase([](float) { return 0.5f; });
    Step(4);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, FromPlaysFromTheGivenValueToTheCurrentOne) {
    value = 5.0f;
    // Swaps the direction: the given 1 becomes the start and the current 5 the end.
    ValueTo(1.0f, 1.0f).SetFrom();
    // An update of zero seconds is enough to start the tween and put the value at its start.
    Step(1, 0.0f);
    EXPECT_EQ(value, 1.0f);
    Step(2);
    EXPECT_FLOAT_EQ(value, 3.0f);
    Step(2);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 2.0f;
    ValueTo(3.0f, 1.0f).SetRelative();
    // The offset is added to the value found at the start, 4 + 3 = 7, not to the 2 present when
    // SetRelative was called.
    value = 4.0f;
    Step(4);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, AZeroLengthTweenLandsOnTheFirstUpdateEvenWithTimeStopped) {
    int completed = 0;
    ValueTo(7.0f, 0.0f).OnComplete([&] { ++completed; });
    // With no duration there is no time to wait for, so an update of zero seconds must both land
    // and complete it.
    engine.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, VectorsAndColoursTweenPerComponent) {
    glm::vec4 colour(1.0f, 0.0f, 0.0f, 1.0f);
    glm::vec2 point(0.0f);
    engine
        .To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
            glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    engine.To([&] { return point; }, [&](const glm::vec2& p) { point = p; }, glm::vec2(4.0f, -8.0f), 1.0f)
        .SetEase(Ease::Linear);
    Step(2);
    // Alpha is tweened like the other components, from 1 to 0, so it is 0.5 halfway.
    EXPECT_EQ(colour, glm::vec4(0.5f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(point, glm::vec2(2.0f, -4.0f));
    Step(2);
    EXPECT_EQ(colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(point, glm::vec2(4.0f, -8.0f));
}

}  // namespace
}  // namespace engine
