#pragma once

#include <string_view>

namespace engine {

// What the house ad network is set to do wrong, and how the simulated player behaves, so a test or
// a script can reach every path of the game's ad code. Switchable at any time; a change applies from
// the next load or show.
struct HouseAdFaults {
    enum class RewardTiming { BeforeClose = 0, AfterClose = 1 };
    enum class Player {
        WatchesToTheEnd = 0,  // closes the ad as soon as its countdown has run out
        ClosesAfter = 1,      // taps close closeAfterSeconds after the ad shows, and again until it closes
        Away = 2,             // nobody closes: the close button waits for a real press
    };

    // false: every load answers no fill.
    bool fill = true;
    // The next this many loads fail with no fill, whatever else is set.
    int failNextLoads = 0;
    // Real seconds a load takes before it answers.
    double latencySeconds = 0.0;
    // A shown ad fails to display (the loaded ad is used up).
    bool displayFails = false;
    // When the reward callback of a fully watched rewarded ad comes: rewardDelaySeconds after the
    // countdown runs out (so possibly after a quick close), or rewardDelaySeconds after the close.
    RewardTiming rewardTiming = RewardTiming::BeforeClose;
    double rewardDelaySeconds = 0.0;
    Player player = Player::WatchesToTheEnd;
    double closeAfterSeconds = 0.0;
    // The player taps the creative as soon as the ad is displayed.
    bool clickOnShow = false;
};

const char* ToString(HouseAdFaults::RewardTiming timing);
const char* ToString(HouseAdFaults::Player player);
bool FromName(std::string_view name, HouseAdFaults::RewardTiming& out);

}  // namespace engine
