#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/wallet/CoinsAtLevelViewRefs.h"
#include "game/wallet/CoinsSettings.h"
#include "game/wallet/CoinsViewRefs.h"
#include "game/wallet/EnumCoinsItem.h"

#include <cstdint>
#include <string>

namespace game::wallet {

// The hub of coins: the real balance `coins`, which every purchase and reward changes at once, and
// the balance on screen `coinsVisible`, which moves with it or catches up while coins fly to the
// counter. A change that would leave the real balance below 0 or beyond the int range, or that names
// no reason, is refused: nothing changes, no event is raised, and a line is logged.
class CoinsFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"coins": the balances and the last change.
    void Describe(engine::FieldVisitor& visitor) const override;

    CoinsFeature(CoinsSettings settings, CoinsViewRefs viewRefs, CoinsAtLevelViewRefs atLevelViewRefs);

    CoinsSettings settings;
    CoinsAtLevelViewRefs coinsAtLevelViewRefs;
    CoinsViewRefs coinsViewRefs;
    int coinsVisible = 0;
    int coins = 0;
    int lastCoins = 0;
    EnumCoinsItem lastItem = EnumCoinsItem::None;

    // coins, lastCoins and lastItem changed (analytics reports it with lastItem).
    engine::Event<> OnCoinsSet;
    // coinsVisible changed; both counters redraw.
    engine::Event<> OnVisibleCoinsSet;
    // Asks for the lobby's shop page, where coins are sold: the lobby counter's plus and every offer
    // whose buyer is short of coins raise it. The lobby, built on the wallet, answers; without it
    // nothing opens.
    engine::Event<> OnOpenShop;

    // The offers of the subsystems built on the wallet that sell for coins over a level: whether each
    // is open (its subsystem answers; without an answer it is closed). The level's coin counter shows
    // while one of them, the tray-full offer or the get-more-lives offer is open; it reads the
    // get-more-hints offer every frame, and the time-is-up offer raises OnRefreshCoinsAtLevelView as
    // it opens.
    engine::Request<bool()> OnIsTimeIsUpViewActive{
        "Coins: nothing answers whether the time-is-up offer is open; the level's counter takes it as closed",
        false};
    engine::Request<bool()> OnIsGetMoreHintsViewActive{
        "Coins: nothing answers whether the get-more-hints offer is open; the level's counter takes it as "
        "closed",
        false};
    // Asks the level's coin counter to look again at the offers.
    engine::Event<> OnRefreshCoinsAtLevelView;

    // Why a change to newCoins for item would be refused; empty when it would be accepted.
    static std::string Refusal(int64_t newCoins, EnumCoinsItem item);

    // lastCoins = coins, coins = newCoins, lastItem = item, then OnCoinsSet. False when refused.
    bool SetCoins(int newCoins, EnumCoinsItem item);
    // As SetCoins with coins + coinsDelta; then, when andVisible, coinsVisible moves by the same delta
    // and OnVisibleCoinsSet follows. False when refused.
    bool AddCoins(int coinsDelta, bool andVisible, EnumCoinsItem item);
    // Write coinsVisible, kept within 0..coins, and raise OnVisibleCoinsSet.
    void SetVisibleCoins(int newVisibleCoins);
    void AddVisibleCoins(int visibleCoinsDelta);

    // The console command "coins": adds delta for the reason Console and answers the reply text.
    std::string AddCoinsFromConsole(int delta);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // By the first frame every subsystem that answers the counter is enabled: a request still
    // unanswered is logged once.
    void Start() override;

private:
    void KeepVisibleWithinBalance();
};

}  // namespace game::wallet
