/*
 * Gives each offer choice the lowercase word that LevelReport::ToJson writes under "choice", or
 * "unknown" for a value outside the enumerators.
 */
#include "app/bot/OfferTaken.h"

namespace app {

const char* ToString(OfferChoice choice) {
    switch (choice) {
        case OfferChoice::Ad:
            return "ad";
        case OfferChoice::Coins:
            return "coins";
        case OfferChoice::Declined:
            return "declined";
        case OfferChoice::Shop:
            return "shop";
    }
    return "unknown";
}

}  // namespace app
