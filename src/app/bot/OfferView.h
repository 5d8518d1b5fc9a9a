#pragma once

#include "app/bot/OfferTaken.h"

#include <string_view>
#include <vector>

namespace app {

// An offer as a player meets it: a view that holds the game until it is answered, and the buttons
// that give each answer. The bot knows the game's offers by these views; any other view that shows
// up it reports by its path.
struct OfferView {
    const char* name;           // as the report names it
    const char* view;           // path of the view
    const char* adButton;       // the rewarded ad's button; nullptr when the offer sells nothing for one
    const char* coinsButton;    // nullptr when the offer sells nothing for coins
    const char* declineButton;  // no thanks, close or a claim without the ad
    // What the coins button says, as a player reads it: its price and what it gives (seconds, lives,
    // hints); nullptr when the offer sells nothing for coins or the button shows no such label.
    const char* priceLabel = nullptr;
    const char* rewardLabel = nullptr;
    // The roulette's: the multiply button's label ("Claim x3"), which follows the swinging arrow,
    // and the dial's zones, whose labels ("x1" ... "x5") show the multipliers it can stop on.
    const char* multiplierLabel = nullptr;
    const char* multiplierZones = nullptr;

    // The button that gives the answer, or nullptr when the offer has none for it.
    const char* ButtonOf(OfferChoice choice) const;

    // The game's offers, in the order the bot looks at them.
    static const std::vector<OfferView>& All();
    // The views of the game's own flow that show up in or between levels but ask nothing of the player
    // (the shade, the result views, the lobby, the counters, the pause the bot opens to restart a
    // level): never reported as offers.
    static bool IsFlowView(std::string_view path);
};

}  // namespace app
