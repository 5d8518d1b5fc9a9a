/*
 * Checks the engine that owns and advances the tweens: its two clocks, finding tweens by target to
 * kill or pause them, callbacks that change the engine while it updates, and the reuse of finished
 * tween objects. Tests create linear tweens on local floats, call Update with chosen times and
 * compare the floats and the engine's counts. Objects are recycled, so a reference is just good
 * for the tween's own life, and a handle is what can tell whether that tween still exists.
 */
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

class TweenEngineTest : public testing::Test {
protected:
    // The getter and setter hold a reference to the value, so it must outlive the tween. The
    // linear ease makes values easy to predict: 10 over one second gives 2.5 per step.
    Tween& ValueTo(float& value, float end, float duration) {
        return engine
            .To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(int frames, float seconds = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            engine.Update(seconds, seconds);
        }
    }

    TweenEngine engine;
};

TEST_F(TweenEngineTest, StoppedGameTimeFreezesGameTweensButNotRealTimeOnes) {
    float game = 0.0f;
    float real = 0.0f;
    ValueTo(game, 10.0f, 1.0f);
    ValueTo(real, 10.0f, 1.0f).SetUpdate(true);
    for (int i = 0; i < 2; ++i) {
        // Update takes game time first and real time second. Two such calls give the real-time
        // tween half its second and the other one nothing.
        engine.Update(0.0f, 0.25f);
    }
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 5.0f);
    engine.Update(0.5f, 0.25f);
    EXPECT_EQ(game, 5.0f);
    EXPECT_EQ(real, 7.5f);
}

TEST_F(TweenEngineTest, KillByTargetStopsOnlyThatTargetsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        int box = 0;
        int other = 0;
        float a = 0.0f, b = 0.0f, c = 0.0f, untargeted = 0.0f;
        int completed = 0;
        ValueTo(a, 10.0f, 1.0f).SetTarget(&box).OnComplete([&] { ++completed; });
        // This one is still in its delay after the first step. Completing it has to skip both the
        // delay and the tween and still run its callback.
        ValueTo(b, 20.0f, 1.0f).SetTarget(&box).SetDelay(0.5f).OnComplete([&] { ++completed; });
        ValueTo(c, 10.0f, 1.0f).SetTarget(&other);
        ValueTo(untargeted, 10.0f, 1.0f);
        Step(1);
        EXPECT_TRUE(engine.IsTweening(&box));
        // A null target matches nothing, not even the tween that was created without a target.
        EXPECT_EQ(engine.Kill(nullptr, complete), 0);
        EXPECT_EQ(engine.Kill(&box, complete), 2);
        EXPECT_FALSE(engine.IsTweening(&box));
        // The killed tweens leave the count at once, without waiting for the next update.
        EXPECT_EQ(engine.ActiveCount(), 2);
        EXPECT_EQ(a, complete ? 10.0f : 2.5f);
        EXPECT_EQ(b, complete ? 20.0f : 0.0f);
        EXPECT_EQ(completed, complete ? 2 : 0);
        EXPECT_EQ(engine.Kill(&box, complete), 0);
        Step(3);
        EXPECT_EQ(a, complete ? 10.0f : 2.5f);
        EXPECT_EQ(c, 10.0f);
        EXPECT_EQ(untargeted, 10.0f);
        EXPECT_EQ(engine.ActiveCount(), 0);
    }
}

TEST_F(TweenEngineTest, ACallbackMayKillTweensBeforeAndAfterItAndItself) {
    int box = 0;
    float before = 0.0f, self = 0.0f, after = 0.0f;
    int killed = -1;
    ValueTo(before, 10.0f, 1.0f).SetTarget(&box);
    ValueTo(self, 10.0f, 1.0f).SetTarget(&box).OnUpdate([&] {
        // The guard on killed makes the kill happen once. It falls in the second step, when this
        // tween reaches 5.
        if (self >= 5.0f && killed < 0) {
            killed = engine.Kill(&box);
        }
    });
    ValueTo(after, 10.0f, 1.0f).SetTarget(&box);
    Step(4);
    EXPECT_EQ(killed, 3);
    // Tweens update in the order they were created, so this one had already made its second step
    // when the kill came.
    EXPECT_EQ(before, 5.0f);
    EXPECT_EQ(self, 5.0f);
    EXPECT_EQ(after, 2.5f);  // killed before it moved in that update
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenEngineTest, KillingWithCompleteSparesTweensItsCallbacksCreate) {
    int box = 0;
    float value = 0.0f;
    float next = 0.0f;
    ValueTo(value, 10.0f, 1.0f).SetTarget(&box).OnComplete([&] {
        ValueTo(next, 1.0f, 1.0f).SetTarget(&box);
    });
    Step(1);
    // The callback adds a tween with the same target while the kill is still going through them.
    // It must be neither counted nor killed.
    EXPECT_EQ(engine.Kill(&box, true), 1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(engine.IsTweening(&box));
    Step(4);
    EXPECT_EQ(next, 1.0f);
}

TEST_F(TweenEngineTest, KillAllStopsEverything) {
    float a = 0.0f, b = 0.0f;
    ValueTo(a, 1.0f, 1.0f);
    ValueTo(b, 1.0f, 1.0f).SetLoops(-1);
    // No step has run yet, and the second tween loops forever. Completing still gives both their
    // end value.
    EXPECT_EQ(engine.KillAll(true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenEngineTest, PauseAndPlayByTarget) {
    int box = 0;
    float a = 0.0f, b = 0.0f;
    ValueTo(a, 10.0f, 1.0f).SetTarget(&box);
    ValueTo(b, 10.0f, 1.0f);
    EXPECT_EQ(engine.Pause(&box), 1);
    Step(2);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_EQ(engine.Play(&box), 1);
    // Paused time is not caught up: after two paused and two playing steps, the value is at 5 and
    // not at 10.
    Step(2);
    EXPECT_EQ(a, 5.0f);
}

TEST_F(TweenEngineTest, TenThousandTweensReuseAFewHundredObjects) {
    std::vector<float> values(100, 0.0f);
    int completed = 0;
    for (int frame = 0; frame < 100; ++frame) {
        for (float& value : values) {
            // A tween lasts two updates of 0.05 seconds, so tweens of neighbouring frames overlap
            // on the same value. What counts here is how many objects exist, not the values.
            ValueTo(value, static_cast<float>(frame), 0.1f).OnComplete([&] { ++completed; });
        }
        engine.Update(0.05f, 0.05f);
    }
    Step(4, 0.05f);
    EXPECT_EQ(completed, 10000);
    EXPECT_EQ(engine.ActiveCount(), 0);
    // At most three frames' worth are alive at once (two playing frames and one being recycled).
    EXPECT_LE(engine.PooledCount(), 300);
    int pooled = engine.PooledCount();
    for (int round = 0; round < 10; ++round) {
        TweenSequence& sequence = engine.Sequence();
        sequence.Append(ValueTo(values[0], 1.0f, 0.1f)).Join(ValueTo(values[1], 1.0f, 0.1f));
        Step(1, 0.25f);
    }
    // A round needs one sequence and two tweens. Ten rounds may add these three objects once, but
    // not once per round.
    EXPECT_LE(engine.PooledCount(), pooled + 3);
}

TEST_F(TweenEngineTest, AStaleHandleCannotTouchTheTweenThatReusedItsObject) {
    float first = 0.0f;
    float second = 0.0f;
    Tween& old = ValueTo(first, 1.0f, 0.25f);
    TweenHandle stale = old.Handle();
    Step(1);
    EXPECT_FALSE(stale.IsActive());
    old.Kill(true);  // a reference kept past the tween's end: harmless while the object waits for reuse

    int completed = 0;
    Tween& fresh = ValueTo(second, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    // Without reuse of the same object the rest of the test would pass and show nothing, so it
    // stops here.
    ASSERT_EQ(&fresh, &old) << "the test needs the recycled object to be reused";
    // The handle points to an object that is alive again but now belongs to another tween. The
    // kill must do nothing: no end value, no callback.
    stale.Kill(true);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(second, 0.0f);
    EXPECT_EQ(completed, 0);
    TweenHandle current = fresh.Handle();
    Step(1);
    EXPECT_EQ(second, 2.5f);
    current.Kill();
    EXPECT_FALSE(current.IsActive());
}

TEST_F(TweenEngineTest, GoingPastTheCapacityHintWorksAndWarnsOnce) {
    // The hints are 2 tweens and 1 sequence. Five tweens and two sequences go past both, yet every
    // tween has to reach its end.
    TweenEngine small(2, 1);
    LogCapture log;
    std::vector<float> values(5, 0.0f);
    for (float& value : values) {
        small.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f, 0.5f);
    }
    small.Sequence();
    small.Sequence();
    for (int i = 0; i < 2; ++i) {
        small.Update(0.25f, 0.25f);
    }
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v == 1.0f; }));
    int warnings =
        static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogLine& line) {
            return line.level == LogLevel::Warning && line.text.find("capacity") != std::string::npos;
        }));
    EXPECT_EQ(warnings, 2);  // one for tweens, one for sequences
}

TEST_F(TweenEngineTest, UpdateFromInsideACallbackIsRefused) {
    LogCapture log;
    float value = 0.0f;
    ValueTo(value, 10.0f, 1.0f).OnUpdate([&] { engine.Update(0.25f, 0.25f); });
    Step(1);
    // One step of progress. An accepted inner update would have moved the value further.
    EXPECT_EQ(value, 2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a tween callback"));
}

}  // namespace
}  // namespace engine
