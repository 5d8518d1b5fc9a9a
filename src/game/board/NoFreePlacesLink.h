#pragma once

#include <functional>

namespace game::levels {

// What the tray-full offer needs of the wallet and the lobby, which are built on the board and so
// cannot be included by it. A missing function reads as no coins, pays nothing and opens nothing.
struct NoFreePlacesLink {
    // The real balance and the balance on screen; the offer spends only what both hold.
    std::function<int()> coins;
    std::function<int()> coinsVisible;
    // Takes the price off both balances for the tray-full reason; false when the wallet refused.
    std::function<bool(int price)> payToContinue;
    // Turns the lobby to its shop page after too few coins sent the level there.
    std::function<void()> openShopPage;
};

}  // namespace game::levels
