/*
 * Checks that Deliver runs the callbacks already waiting, in posting order and on the thread that
 * calls it, and returns how many it ran. What a running callback posts waits for the next Deliver,
 * and a callback tied to an expired owner is skipped. The tests post lambdas that record into
 * locals, deliver, and compare.
 */
#include "engine/services/CallbackQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(CallbackQueueTest, DeliversInPostingOrderAndKeepsWhatIsPostedMeanwhileForNextTime) {
    CallbackQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.Deliver(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Deliver(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(CallbackQueueTest, ACallbackWhoseOwnerIsGoneIsDropped) {
    CallbackQueue queue;
    auto owner = std::make_shared<int>(0);
    bool ran = false;
    queue.Post(owner, [&] { ran = true; });
    // Drops the last strong reference, so this also shows that the queue does not keep the owner
    // alive.
    owner.reset();
    EXPECT_EQ(queue.Deliver(), 0u);
    EXPECT_FALSE(ran);
}

// Posting threads and the delivering thread share the queue (checked by the thread sanitizer run).
TEST(CallbackQueueTest, CallbacksPostedFromOtherThreadsAllArriveOnTheDeliveringThread) {
    CallbackQueue queue;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                queue.Post([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
            }
        });
    }
    // Callbacks run inside Deliver on this thread, so ran and allOnMain need no lock. The loop
    // ends at 4 * 100 = 400.
    while (ran < 400) {
        queue.Deliver();
        if (ran < 400) {
            std::this_thread::yield();
        }
    }
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
}

}  // namespace
}  // namespace engine
