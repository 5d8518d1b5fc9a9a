#pragma once

#include <string>

namespace app {

// What became of one opening of an offer.
enum class OfferChoice {
    Ad,        // the rewarded ad was watched for it
    Coins,     // it was paid with coins
    Declined,  // it was turned down (or the game closed it as its no-thanks button would)
    Shop,      // too few coins: the player was sent to the shop
};

// The offer's name (LevelReport::kTimeIsUp, ...) and what became of one opening of it: the last
// answer given, or Declined when the game closed it unanswered.
struct OfferTaken {
    std::string offer;
    OfferChoice choice = OfferChoice::Declined;

    bool operator==(const OfferTaken&) const = default;
};

// The name written in the report: "ad", "coins", "declined" or "shop".
const char* ToString(OfferChoice choice);

}  // namespace app
