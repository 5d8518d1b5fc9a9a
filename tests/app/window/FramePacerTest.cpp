/*
 * The number of physics steps allowed in a frame is derived from measured costs. Observe takes in
 * one frame's step count, update time and drawing time, and MaxSteps answers from the smoothed
 * values, held between a fewest and a most.
 */
#include "app/window/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Feeds the same frame a number of times, so the smoothed costs settle on it.
int StepsAfter(FramePacer& pacer, int steps, double updateSeconds, double renderSeconds) {
    for (int i = 0; i < 30; ++i) {
        pacer.Observe(steps, updateSeconds, renderSeconds);
    }
    return pacer.MaxSteps();
}

TEST(FramePacerTest, PhysicsMayTakeAsManyStepsAsTheDrawingAffords) {
    struct Case {
        const char* name;
        double stepSeconds;
        double renderSeconds;
        int maxSteps;
    };
    // The limit is the drawing time divided by the cost of one step: 0.041 / 0.005 = 8.2 gives 8,
    // and 0.010 / 0.030 falls below the lower bound.
    const Case cases[] = {
        {"a fast machine keeps the physics' own cap", 0.002, 0.004, FramePacer::kFewestSteps},
        {"slow drawing, cheap steps: catches up", 0.001, 0.070, FramePacer::kMostSteps},
        {"drawing worth eight steps", 0.005, 0.041, 8},
        {"steps dearer than the drawing never go below the cap", 0.030, 0.010, FramePacer::kFewestSteps},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        EXPECT_EQ(StepsAfter(pacer, 3, 3 * c.stepSeconds, c.renderSeconds), c.maxSteps) << c.name;
    }
}

TEST(FramePacerTest, UnknownStepCostKeepsTheCapAndFramesWithoutStepsKeepTheLastCost) {
    // One pacer goes through all three stages, so their order matters: the last one relies on the
    // 2 ms step cost learned in the second.
    FramePacer pacer;
    EXPECT_EQ(StepsAfter(pacer, 0, 0.0, 0.080), FramePacer::kFewestSteps) << "no step seen yet";
    StepsAfter(pacer, 2, 0.004, 0.080);
    EXPECT_EQ(pacer.MaxSteps(), FramePacer::kMostSteps);
    EXPECT_EQ(StepsAfter(pacer, 0, 0.0, 0.080), FramePacer::kMostSteps) << "a settled frame steps nothing";
}

}  // namespace
}  // namespace app
