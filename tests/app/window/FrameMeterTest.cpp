/*
 * Frame times are turned into counts of missed screen refreshes and summed into a text report.
 */
#include "app/window/FrameMeter.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameMeterTest, ASlowFrameDropsTheRefreshesItOutlasts) {
    struct Case {
        double milliseconds;
        int dropped;
    };
    // A refresh lasts about 16.67 ms, and a small overrun is forgiven: 17.2 ms drops nothing,
    // while 34.5 ms outlasts two refreshes and drops 2. A frame of 100 ms spans six refreshes and
    // drops five.
    const Case cases[] = {{8.0, 0}, {16.6, 0}, {17.2, 0}, {20.0, 1}, {33.0, 1}, {34.5, 2}, {100.0, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameMeter::DroppedBy(c.milliseconds / 1000.0), c.dropped) << c.milliseconds << " ms";
    }
}

TEST(FrameMeterTest, TheReportCountsDroppedFramesAndThePhysicsShareOfRealTime) {
    FrameMeter meter;
    // Two frames of 50 ms; the physics moved 50 ms in one and 25 ms in the other.
    meter.Add(FrameSample{0.050, 0.001, 0.045, 30, 160, 0.050});
    meter.Add(FrameSample{0.050, 0.001, 0.045, 30, 160, 0.025});
    // Each 50 ms frame spans three refreshes and drops two. The physics share is 75 ms moved in
    // 100 ms of frames.
    EXPECT_EQ(meter.DroppedFrames(), 4);
    const std::string report = meter.Report(150, 540, 960);
    EXPECT_NE(report.find("mean frame 50.00 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("4 dropped frames"), std::string::npos) << report;
    EXPECT_NE(report.find("physics at 75% of real time"), std::string::npos) << report;
}

}  // namespace
}  // namespace app
