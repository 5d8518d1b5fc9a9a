/*
 * Checks the order, lifetime and re-entrancy rules of Event, and the single-handler Request.
 * Handlers capture locals by reference and record their runs, and the tests compare that record
 * with what they expect. A subscription lasts no longer than its handle, so the handles are kept
 * in named variables even where the test doesn't use them again.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndRaisingWithNoneDoesNothing) {
    Event<int> e;
    e.Raise(1);
    std::vector<std::string> calls;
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
    auto s = e.Subscribe([&] { ++count; });
    s.Unsubscribe();
    // Asking twice must be harmless. The expected count of 1 comes from the raise inside the block
    // above.
    s.Unsubscribe();
    e.Raise();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared empty ahead of the handlers, because the first handler captures both by reference
    // and changes them while the event is being raised.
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
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EventTest, EventsNestAndAHandlerMayDropItself) {
    Event<int> e;
    std::vector<int> seen;
    Subscription self;
    self = e.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 3) {
            // Raise(1) nests down to depth 3, where the handler drops itself with three of its own
            // calls still on the stack. Raise(9) then finds no handler, so 9 is missing from the
            // record.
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

}  // namespace
}  // namespace engine
