/*
 * Keeps two balances, the one owned and the one on screen. SetCoins and AddCoins pass Refusal
 * first, then record the old amount and the reason, raise OnCoinsSet, and only then settle the
 * shown amount. The shown amount is bounded by the owned one, so the owned balance has to be
 * updated before it.
 */
#include "game/wallet/CoinsFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/DebugConsole.h"

#include <algorithm>
#include <limits>

namespace game::wallet {
namespace {

constexpr const char* kConsoleWord = "coins";

}  // namespace

CoinsFeature::CoinsFeature(CoinsSettings settings_, CoinsViewRefs viewRefs,
                           CoinsAtLevelViewRefs atLevelViewRefs)
    : settings(settings_), coinsAtLevelViewRefs(atLevelViewRefs), coinsViewRefs(viewRefs) {}

void CoinsFeature::OnEnable() {
    if (auto* console = scene().runtime().console) {
        // The handler holds this, so OnDisable has to take the word back before the component goes
        // away.
        console->Register(kConsoleWord, 1,
                          "Adds coins. Print \"coins 100\" or any number u want to add some coins.",
                          [this](const std::vector<int>& a) { return AddCoinsFromConsole(a[0]); });
    }
}

void CoinsFeature::OnDisable() {
    if (auto* console = scene().runtime().console) {
        console->Unregister(kConsoleWord);
    }
}

void CoinsFeature::Start() {
    OnIsTimeIsUpViewActive.ReportIfUnanswered();
    OnIsGetMoreHintsViewActive.ReportIfUnanswered();
}

// Takes 64 bits so that a sum beyond the int range arrives intact and can be judged: 2147483647 +
// 1 comes in as 2147483648 and is refused. Zero and the int maximum themselves pass.
std::string CoinsFeature::Refusal(int64_t newCoins, EnumCoinsItem item) {
    if (item == EnumCoinsItem::None) {
        return "a change of coins needs a reason";
    }
    if (newCoins < 0) {
        return fmt::format("the balance would be {}, below 0", newCoins);
    }
    if (newCoins > std::numeric_limits<int>::max()) {
        return fmt::format("the balance would be {}, more than {}", newCoins,
                           std::numeric_limits<int>::max());
    }
    return {};
}

bool CoinsFeature::SetCoins(int newCoins, EnumCoinsItem item) {
    if (const auto refusal = Refusal(newCoins, item); !refusal.empty()) {
        engine::Log::Warning("Coins: setting {} coins for {} refused: {}", newCoins, ToString(item), refusal);
        return false;
    }
    // The old balance is kept before it is overwritten, and all three fields are set before
    // listeners of OnCoinsSet run.
    lastCoins = coins;
    coins = newCoins;
    lastItem = item;
    OnCoinsSet.Raise();
    KeepVisibleWithinBalance();
    return true;
}

bool CoinsFeature::AddCoins(int coinsDelta, bool andVisible, EnumCoinsItem item) {
    const int64_t newCoins = int64_t{coins} + coinsDelta;
    if (const auto refusal = Refusal(newCoins, item); !refusal.empty()) {
        engine::Log::Warning("Coins: adding {} coins for {} refused: {}", coinsDelta, ToString(item),
                             refusal);
        return false;
    }
    lastCoins = coins;
    coins = static_cast<int>(newCoins);
    lastItem = item;
    OnCoinsSet.Raise();
    // With 150 owned and 50 shown, spending 120 leaves 30 owned; 50 - 120 is cut to 0 shown, and a
    // later landing of 100 coins is cut to 30.
    if (andVisible) {
        AddVisibleCoins(coinsDelta);
    } else {
        KeepVisibleWithinBalance();
    }
    return true;
}

void CoinsFeature::SetVisibleCoins(int newVisibleCoins) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. The
    // event follows even when the number stays the same.
    coinsVisible = std::clamp(newVisibleCoins, 0, std::max(coins, 0));
    OnVisibleCoinsSet.Raise();
}

void CoinsFeature::AddVisibleCoins(int visibleCoinsDelta) {
    const int64_t newVisible = int64_t{coinsVisible} + visibleCoinsDelta;
    SetVisibleCoins(static_cast<int>(std::clamp<int64_t>(newVisible, 0, std::max(coins, 0))));
}

void CoinsFeature::KeepVisibleWithinBalance() {
    // The screen never shows more than is owned: a spend of coins still in flight takes them along.
    if (coinsVisible > coins) {
        SetVisibleCoins(coins);
    }
}

std::string CoinsFeature::AddCoinsFromConsole(int delta) {
    // Checked ahead of AddCoins because the reply needs the reason, and AddCoins answers only
    // false.
    const auto refusal = Refusal(int64_t{coins} + delta, EnumCoinsItem::Console);
    if (!refusal.empty()) {
        return fmt::format("No coins were added: {}!", refusal);
    }
    AddCoins(delta, true, EnumCoinsItem::Console);
    return fmt::format("{0} coins were added!", delta);
}

}  // namespace game::wallet
