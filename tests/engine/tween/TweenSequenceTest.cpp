/*
 * Checks sequences, which place tweens, pauses, callbacks and other sequences on one timeline that
 * the engine advances as a whole. The fixture counts steps and logs callbacks with the step they
 * ran in, so a test can compare both the values and the order and time of events. The tests cover
 * placing, the three kinds of loops, nesting, killing from outside and from inside a callback, and
 * the refusal of late or reused tweens. A child tween takes its start value when its turn comes
 * and gets its time from the sequence, not from the engine.
 */
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Steps of a quarter second; events are logged as "name@step".
class TweenSequenceTest : public testing::Test {
protected:
    // The floats are members of the fixture, so they stay alive as long as the tweens that refer
    // to them.
    Tween& ValueTo(float& value, float end, float duration) {
        return engine
            .To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Tween::Callback Mark(const std::string& name) {
        // The step number is read when the callback runs, not when it is made, so the log shows
        // when the event happened.
        return [this, name] { events.push_back(name + "@" + std::to_string(steps)); };
    }
    void Step(int frames, float seconds = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so events in the first step are logged with 1.
            ++steps;
            engine.Update(seconds, seconds);
        }
    }

    TweenEngine engine;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    int steps = 0;
    std::vector<std::string> events;
};

TEST_F(TweenSequenceTest, AppendedTweensPlayOneAfterAnother) {
    TweenSequence& sequence = engine.Sequence()
                                  .Append(ValueTo(a, 10.0f, 1.0f))
                                  .Append(ValueTo(b, 10.0f, 1.0f))
                                  .OnComplete(Mark("done"));
    EXPECT_EQ(sequence.Duration(), 2.0f);
    Step(2);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 0.0f);
    // Six steps are 1.5 seconds: the first tween is done and the second halfway.
    Step(4);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 5.0f);
    Step(4);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done@8"}));
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, JoinedTweensRunBesideTheLastPlacedOne) {
    TweenSequence& sequence = engine.Sequence()
                                  .Append(ValueTo(a, 10.0f, 1.0f))
                                  .Join(ValueTo(b, 10.0f, 0.5f))
                                  .Append(ValueTo(c, 10.0f, 1.0f));
    // A joined tween starts together with the one placed before it. The shorter one does not move
    // the end, so the next tween is appended at 1.0 and the total is 2.0.
    EXPECT_EQ(sequence.Duration(), 2.0f);
    Step(2);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(c, 0.0f);
    Step(4);
    EXPECT_EQ(c, 5.0f);
}

TEST_F(TweenSequenceTest, InsertedTweensStartAtTheirTime) {
    TweenSequence& sequence =
        engine.Sequence().Append(ValueTo(a, 10.0f, 1.0f)).Insert(0.5f, ValueTo(b, 10.0f, 1.0f));
    // The inserted tween runs from 0.5 to 1.5 and so makes the sequence longer than the appended
    // tween alone.
    EXPECT_EQ(sequence.Duration(), 1.5f);
    Step(1);
    EXPECT_EQ(b, 0.0f);
    Step(2);
    EXPECT_EQ(a, 7.5f);
    EXPECT_EQ(b, 2.5f);
}

TEST_F(TweenSequenceTest, IntervalsAndCallbacksHappenAtTheirTimeOnce) {
    TweenSequence& sequence = engine.Sequence()
                                  .AppendInterval(0.5f)
                                  .AppendCallback(Mark("first"))
                                  .Append(ValueTo(a, 10.0f, 1.0f).OnStart(Mark("start")))
                                  .AppendCallback(Mark("last"))
                                  .InsertCallback(0.25f, Mark("inserted"))
                                  .PrependInterval(0.5f)
                                  .OnComplete(Mark("done"));
    EXPECT_EQ(sequence.Duration(), 2.0f);
    Step(12);
    // The interval put in front moves everything already placed by 0.5 seconds. "inserted" goes
    // from 0.25 to 0.75, which is step 3, and "first" from 0.5 to 1.0, which is step 4. Events at
    // the same time keep the order in which they were added.
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@3", "first@4", "start@4", "last@8", "done@8"}));
}

TEST_F(TweenSequenceTest, ATweensOwnDelayCountsInsideTheSequence) {
    a = 1.0f;
    TweenSequence& sequence = engine.Sequence()
                                  .Append(ValueTo(a, 11.0f, 1.0f).SetDelay(0.5f))
                                  .InsertCallback(0.25f, [&] { a = 3.0f; })
                                  .Append(ValueTo(b, 10.0f, 1.0f));
    // The delay takes up room on the timeline: 0.5 + 1.0 for the first tween and 1.0 for the
    // second.
    EXPECT_EQ(sequence.Duration(), 2.5f);
    Step(2);
    EXPECT_EQ(a, 3.0f);  // still waiting; it starts from the value the callback left
    Step(2);
    // Halfway from 3 to 11. Had the tween taken its start value before the delay, it would run
    // from 1 and be at 6.
    EXPECT_EQ(a, 7.0f);
    Step(4);
    EXPECT_EQ(a, 11.0f);
    EXPECT_EQ(b, 5.0f);
}

TEST_F(TweenSequenceTest, CallbacksAtTheStartRunOnEveryRestartedPass) {
    int calls = 0;
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 0.5f))
        .InsertCallback(0.0f, [&] { ++calls; })
        .SetDelay(0.25f)
        .SetLoops(3, LoopType::Restart);
    // The first step just uses up the delay and lands on time 0 of the first pass, where the
    // callback has to run already.
    Step(1);
    EXPECT_EQ(calls, 1);
    // Seven steps are the delay of 0.25 plus three passes of 0.5. The delay is not repeated
    // between passes.
    Step(6);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, OneLongStepStillWalksTheTimelineInOrder) {
    float seen = -1.0f;
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 1.0f))
        .AppendCallback([&] { seen = a; })
        .Append(ValueTo(a, 20.0f, 1.0f).OnStart(Mark("second")))
        .OnComplete(Mark("done"));
    Step(1, 5.0f);
    // The callback sits between two tweens of the same value, so it must see 10, even though this
    // one step carries the value on to 20.
    EXPECT_EQ(seen, 10.0f);
    EXPECT_EQ(a, 20.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"second@1", "done@1"}));
}

TEST_F(TweenSequenceTest, LoopingSequencesEndTheSameWhateverTheStepSize) {
    struct Outcome {
        float a, b;
        int middle, passes, done;
        bool operator==(const Outcome&) const = default;
    };
    // The callbacks refer to the local outcome, so the sequence must end before this returns. Both
    // calls below allow for that: three passes take 6 seconds, and the steps add up to 7.5 or 10.
    auto play = [&](LoopType type, float step, int frames) {
        a = b = 0.0f;
        Outcome outcome{0, 0, 0, 0, 0};
        engine.Sequence()
            .Append(ValueTo(a, 10.0f, 1.0f).SetRelative())
            .InsertCallback(1.0f, [&] { ++outcome.middle; })
            .Append(ValueTo(b, 10.0f, 1.0f).SetRelative())
            .SetLoops(3, type)
            .OnStepComplete([&] { ++outcome.passes; })
            .OnComplete([&] { ++outcome.done; });
        Step(frames, step);
        outcome.a = a;
        outcome.b = b;
        return outcome;
    };
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        SCOPED_TRACE(static_cast<int>(type));
        Outcome stepped = play(type, 0.25f, 30);
        Outcome leaped = play(type, 10.0f, 1);
        EXPECT_EQ(stepped, leaped);
        EXPECT_EQ(stepped.middle, 3);
        EXPECT_EQ(stepped.passes, 3);
        EXPECT_EQ(stepped.done, 1);
    }
    EXPECT_EQ(play(LoopType::Yoyo, 10.0f, 1).a, 10.0f);  // odd pass count: ends at the end
    EXPECT_EQ(play(LoopType::Incremental, 10.0f, 1).b, 30.0f);
}

TEST_F(TweenSequenceTest, ALaterTweenOnTheSameValueStartsWhereTheEarlierOneLeftIt) {
    engine.Sequence().Append(ValueTo(a, 10.0f, 1.0f)).Append(ValueTo(a, 20.0f, 1.0f));
    Step(6);
    // The second tween starts from 10 and is halfway to 20. A start value taken when the tween was
    // created would be 0 and give 10 here.
    EXPECT_EQ(a, 15.0f);
}

TEST_F(TweenSequenceTest, ANestedSequencePlaysInsideItsParent) {
    TweenSequence& inner = engine.Sequence().Append(ValueTo(a, 10.0f, 1.0f)).AppendCallback(Mark("inner"));
    TweenSequence& outer =
        engine.Sequence().Append(ValueTo(b, 10.0f, 1.0f)).Append(inner).AppendCallback(Mark("outer"));
    EXPECT_EQ(outer.Duration(), 2.0f);
    // The inner sequence now belongs to the outer one and no longer counts on its own.
    EXPECT_EQ(engine.ActiveCount(), 1);
    Step(6);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(a, 5.0f);
    Step(2);
    EXPECT_EQ(a, 10.0f);
    // Both ends fall at 2.0 seconds, and the inner callback has to run before the one placed after
    // the inner sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"inner@8", "outer@8"}));
}

TEST_F(TweenSequenceTest, RestartLoopsPutEveryTweenBackBeforeTheNextPass) {
    int passes = 0;
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 1.0f))
        .Append(ValueTo(b, 10.0f, 1.0f))
        .AppendCallback(Mark("end"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++passes; })
        .OnComplete(Mark("done"));
    Step(10);
    // Ten steps are 0.5 seconds into the second pass. The second tween had reached 10 and must be
    // back at 0, although its turn in this pass has not come yet.
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 0.0f);
    Step(6);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"end@8", "end@16", "done@16"}));
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 1.0f))
        .Append(ValueTo(b, 10.0f, 1.0f))
        .InsertCallback(1.0f, Mark("middle"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("done"));
    // Ten steps are 2.5 seconds, so the second pass has run back from 2.0 to 1.5. That leaves the
    // first tween at its end and the second halfway.
    Step(10);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 5.0f);
    Step(4);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 0.0f);
    Step(4);
    EXPECT_EQ(a, 0.0f);
    // The callback at 1.0 runs once in each direction: on the way there at 1.0 seconds, and on the
    // way back at 3.0 seconds, which is step 12.
    EXPECT_EQ(events, (std::vector<std::string>{"middle@4", "middle@12", "done@16"}));
}

TEST_F(TweenSequenceTest, IncrementalLoopsLetRelativeTweensBuildUp) {
    engine.Sequence().Append(ValueTo(a, 10.0f, 1.0f).SetRelative()).SetLoops(3, LoopType::Incremental);
    // One and a half passes: 10 from the first and 5 from the second, which starts where the first
    // one ended.
    Step(6);
    EXPECT_EQ(a, 15.0f);
    Step(6);
    EXPECT_EQ(a, 30.0f);
}

TEST_F(TweenSequenceTest, ANestedSequenceRunsBackInsideAYoyoParent) {
    TweenSequence& inner = engine.Sequence().Append(ValueTo(a, 10.0f, 1.0f)).AppendCallback(Mark("inner"));
    engine.Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_EQ(a, 10.0f);
    Step(2);
    EXPECT_EQ(a, 5.0f);
    Step(2);
    EXPECT_EQ(a, 0.0f);
    // The callback sits at the turning point, the end of the first pass and the start of the
    // backward one. It must run once there and not again when the parent turns round.
    EXPECT_EQ(events, (std::vector<std::string>{"inner@4"}));
}

TEST_F(TweenSequenceTest, ANestedSequenceReplaysFromItsStartInARestartingParent) {
    TweenSequence& inner = engine.Sequence()
                               .AppendCallback(Mark("begin"))
                               .Append(ValueTo(a, 10.0f, 1.0f))
                               .AppendCallback(Mark("end"));
    engine.Sequence().Append(ValueTo(b, 10.0f, 0.5f)).Append(inner).SetLoops(2, LoopType::Restart);
    Step(6);
    // Six steps are exactly the end of the first pass, 0.5 + 1.0 seconds. The values are put back
    // in that same step and not at the start of the next one.
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    Step(4);
    EXPECT_EQ(a, 5.0f);
    Step(2);
    EXPECT_EQ(a, 10.0f);
    // In the second pass the inner sequence waits again for the tween before it, so it begins at
    // 1.5 + 0.5 = 2.0 seconds, which is step 8.
    EXPECT_EQ(events, (std::vector<std::string>{"begin@2", "end@6", "begin@8", "end@12"}));
}

TEST_F(TweenSequenceTest, ANestedSequenceCapturesAgainInAnIncrementalParent) {
    TweenSequence& inner = engine.Sequence().Append(ValueTo(a, 2.0f, 0.5f).SetRelative());
    engine.Sequence()
        .Append(inner)
        .Append(ValueTo(b, 1.0f, 0.5f).SetRelative())
        .SetLoops(3, LoopType::Incremental);
    Step(12);
    // Three passes of 2. The inner tween has to take a new start value in each pass, since with
    // the first one kept it would come back to 2 every time.
    EXPECT_EQ(a, 6.0f);
    EXPECT_EQ(b, 3.0f);
}

TEST_F(TweenSequenceTest, KillingATweenInsideBeforeItsTurnCompletesItThere) {
    int box = 0;
    int completed = 0;
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 1.0f))
        .Append(ValueTo(b, 10.0f, 1.0f).SetTarget(&box).OnComplete([&] { ++completed; }));
    Step(1);
    // At this point the tween's turn is still 0.75 seconds away. It takes its end value and runs
    // its callback at once, and the sequence must not play it again later.
    EXPECT_EQ(engine.Kill(&box, true), 1);
    EXPECT_EQ(b, 10.0f);
    Step(8);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, ARealTimeSequenceRunsWhileGameTimeStandsStill) {
    // The setting is made on the sequence alone, and the children have to follow its clock.
    engine.Sequence().Append(ValueTo(a, 10.0f, 0.5f)).Append(ValueTo(b, 10.0f, 0.5f)).SetUpdate(true);
    for (int i = 0; i < 4; ++i) {
        engine.Update(0.0f, 0.25f);
    }
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
}

TEST_F(TweenSequenceTest, TweensInASequenceDoNotMoveOnTheirOwn) {
    Tween& child = ValueTo(a, 10.0f, 1.0f).SetUpdate(true);
    // The child's own clock no longer counts once it is in a sequence. The update below gives real
    // time but no game time, so neither the delay nor the child may advance.
    engine.Sequence().SetDelay(1.0f).Append(child);
    child.Pause();
    engine.Update(0.0f, 0.5f);
    // One second, which is all taken up by the delay.
    Step(4);
    EXPECT_EQ(a, 0.0f);
    Step(2);
    // The child moves although it was paused itself, because the sequence drives it.
    EXPECT_EQ(a, 5.0f);
}

TEST_F(TweenSequenceTest, KillingTheSequenceTargetKillsTheSequence) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        a = b = 0.0f;
        events.clear();
        steps = 0;
        int owner = 0;
        engine.Sequence()
            .Append(ValueTo(a, 10.0f, 1.0f).OnComplete(Mark("a")))
            .Append(ValueTo(b, 10.0f, 1.0f).OnComplete(Mark("b")))
            .AppendCallback(Mark("end"))
            .SetTarget(&owner)
            .OnComplete(Mark("done"));
        Step(2);
        EXPECT_TRUE(engine.IsTweening(&owner));
        // The sequence counts as one, whatever number of tweens it holds.
        EXPECT_EQ(engine.Kill(&owner, complete), 1);
        EXPECT_FALSE(engine.IsTweening(&owner));
        Step(8);
        EXPECT_EQ(a, complete ? 10.0f : 5.0f);
        EXPECT_EQ(b, complete ? 10.0f : 0.0f);
        std::vector<std::string> expected;
        if (complete) {
            // Completing walks the rest of the timeline in order, so the callbacks of the children
            // come before that of the sequence, all in the step where the kill happened.
            expected = {"a@2", "b@2", "end@2", "done@2"};
        }
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TweenSequenceTest, KillingTheTargetOfATweenInsideDropsJustThatTween) {
    int first = 0;
    int second = 0;
    engine.Sequence()
        .Append(ValueTo(a, 10.0f, 1.0f).SetTarget(&first))
        .Join(ValueTo(b, 10.0f, 1.0f).SetTarget(&second))
        .OnComplete(Mark("done"));
    Step(2);
    EXPECT_TRUE(engine.IsTweening(&first));
    // Killed without completing, so the value stays at 5 while its neighbour in the sequence goes
    // on.
    EXPECT_EQ(engine.Kill(&first), 1);
    EXPECT_FALSE(engine.IsTweening(&first));
    EXPECT_TRUE(engine.IsTweening(&second));
    Step(2);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 10.0f);
    // The end of the sequence still comes at one second.
    EXPECT_EQ(events, (std::vector<std::string>{"done@4"}));
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsSequence) {
    // Declared first and captured by reference, because the callback is made before the chain
    // returns the handle. It is filled in by the time the callback runs.
    TweenHandle sequence;
    sequence = engine.Sequence()
                   .Append(ValueTo(a, 10.0f, 1.0f))
                   .AppendCallback([&] { sequence.Kill(); })
                   .AppendCallback(Mark("after"))
                   .Append(ValueTo(b, 10.0f, 1.0f))
                   .OnComplete(Mark("done"))
                   .Handle();
    Step(8);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 0.0f);
    // A kill without completing stops the timeline on the spot: the next callback is skipped even
    // though it is due at the same time, and so is the one for completion.
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequenceTest, ACallbackMayCompleteItsSequenceAndEveryOtherCallbackStillRunsOnce) {
    TweenHandle sequence;
    int calls = 0;
    sequence = engine.Sequence()
                   .Append(ValueTo(a, 10.0f, 1.0f))
                   .AppendCallback([&] {
                       ++calls;
                       // Completes the sequence from inside its own timeline. The rest has to run
                       // in order within this step, without running this callback a second time.
                       sequence.Kill(true);
                   })
                   .AppendCallback(Mark("after"))
                   .Append(ValueTo(b, 10.0f, 1.0f))
                   .AppendCallback(Mark("end"))
                   .OnComplete(Mark("done"))
                   .Handle();
    Step(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"after@4", "end@4", "done@4"}));
}

TEST_F(TweenSequenceTest, OnlyNewTweensCanBeAddedAndOnlyBeforeTheStart) {
    LogCapture log;
    Tween& running = ValueTo(c, 10.0f, 1.0f);
    // One update makes the tween a running one, which can no longer be put into a sequence.
    Step(1);
    TweenSequence& first = engine.Sequence();
    first.Append(running);
    EXPECT_EQ(first.Duration(), 0.0f);
    Tween& shared = ValueTo(a, 10.0f, 1.0f);
    first.Append(shared);
    // The tween already belongs to the first sequence, so the second refuses it and stays empty,
    // with a length of 0.
    TweenSequence& second = engine.Sequence().Append(shared);
    EXPECT_EQ(second.Duration(), 0.0f);
    // A sequence inside itself would have no end, so this has to be refused as well.
    first.Append(first);
    Step(1);
    first.Append(ValueTo(b, 10.0f, 1.0f)).AppendInterval(1.0f);
    // Just the shared tween counts. The additions after the first step are refused and leave the
    // length as it was, yet the calls can still be chained.
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only a new tween"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already started"));
}

}  // namespace
}  // namespace engine
