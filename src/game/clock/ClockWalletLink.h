#pragma once

#include <functional>

namespace game::clock {

// What the time-is-up offer reads of the coins and asks of them. The wallet reads the level flow,
// which reads the timer, so the clock cannot know the wallet in turn: the scene's composition hands
// it these. Unset reads answer as an empty wallet, and an unset payment pays nothing.
struct ClockWalletLink {
    // The balance on screen (coins still flying to the counter are not in it) and the real one.
    std::function<int()> coinsVisible;
    std::function<int()> coins;
    // Takes the price of bought seconds from both balances; false when the wallet refused it.
    std::function<bool(int cost)> payForTime;

    int CoinsVisible() const { return coinsVisible ? coinsVisible() : 0; }
    int Coins() const { return coins ? coins() : 0; }
    bool PayForTime(int cost) const { return payForTime && payForTime(cost); }
};

}  // namespace game::clock
