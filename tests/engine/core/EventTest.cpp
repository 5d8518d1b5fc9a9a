/*
 * Checks the publish and request primitives: an event calls its handlers on Raise, and a Request
 * passes a question to one handler or gives a fallback value. Both hand out a Subscription that
 * owns the registration, so the tests keep these handles in locals to hold a handler in place.
 * Handlers record into captured vectors or counters, and the expectations read those records after
 * the raise.
 */
#include "engine/core/Event.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndRaisingWithNoneDoesNothing) {
    Event<int> e;
    e.Raise(1);
    std::vector<std::string> calls;
    // The handles must stay in a and b: a dropped Subscription takes its handler with it.
    auto a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(EventTest, AHandleUnsubscribesWhenDroppedOrAsked) {
    Event<> e;
    int count = 0;
    {
        auto s = e.Subscribe([&] { ++count; });
        e.Raise();
    }
    e.Raise();
    // This handler is not raised while subscribed, so count stays at the 1 from the inner scope;
    // the second Unsubscribe has nothing left to remove.
    auto s = e.Subscribe([&] { ++count; });
    s.Unsubscribe();
    s.Unsubscribe();
    e.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first handler so that it can capture both by reference; they are
    // assigned later, late only inside the raise.
    Subscription second;
    Subscription late;
    auto first = e.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();  // removed mid-raise: does not run
        if (!late.Active()) {
            late = e.Subscribe([&] { calls.push_back("late"); });  // added mid-raise: runs next time
        }
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // late is active by now, so first does not subscribe it twice, and the new handler runs after
    // first.
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, EventsNestAndAHandlerMayDropItself) {
    Event<int> e;
    std::vector<int> seen;
    Subscription self;
    self = e.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Raise(1) nests to depth 3, where the handler drops itself with its three calls still on
        // the stack; Raise(9) then reaches nobody and 9 is not recorded.
        if (depth < 3) {
            e.Raise(depth + 1);
        } else {
            self.Unsubscribe();
        }
    });
    e.Raise(1);
    e.Raise(9);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, AHandleOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Unsubscribe();
    SUCCEED();
}

TEST(RequestTest, OneHandlerAnswersAndWithoutOneTheDefaultComes) {
    Request<int(int)> cost;
    EXPECT_EQ(cost.Ask(3), 0);
    auto s = cost.SetHandler([](int n) { return n * 10; });
    EXPECT_EQ(cost.Ask(3), 30);
    s.Unsubscribe();
    EXPECT_EQ(cost.Ask(3), 0);
}

// A named request answers its fallback while nobody answers, and says so once: when its owner checks
// (at the owner's start) or when it is asked after its answer went away; never while an answer is
// yet to come in the scene's build, and never twice.
TEST(RequestTest, ANamedRequestWithoutAnAnswerGivesItsFallbackAndLogsOnce) {
    // Level and exact text both have to match, so other lines in the capture do not disturb the
    // count.
    const auto warnings = [](const LogCapture& log) {
        int n = 0;
        for (const LogLine& line : log.Lines()) {
            n += line.level == LogLevel::Warning && line.text == "nobody answers; 7 holds" ? 1 : 0;
        }
        return n;
    };
    {
        LogCapture log;
        Request<int()> cost{"nobody answers; 7 holds", 7};
        EXPECT_EQ(cost.Ask(), 7) << "asked before any answer was ever set: quietly";
        EXPECT_EQ(warnings(log), 0);
        auto answer = cost.SetHandler([] { return 3; });
        cost.ReportIfUnanswered();
        EXPECT_EQ(cost.Ask(), 3);
        answer.Unsubscribe();
        EXPECT_EQ(cost.Ask(), 7);
        EXPECT_EQ(cost.Ask(), 7);
        cost.ReportIfUnanswered();
        EXPECT_EQ(warnings(log), 1) << "the answer went away: one line";
    }
    {
        LogCapture log;
        Request<int()> cost{"nobody answers; 7 holds", 7};
        cost.ReportIfUnanswered();
        cost.ReportIfUnanswered();
        EXPECT_EQ(cost.Ask(), 7);
        EXPECT_EQ(warnings(log), 1) << "never answered: one line at the owner's check";
    }
}

}  // namespace
}  // namespace engine
