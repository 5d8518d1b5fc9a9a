#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/JsonFieldWriter.h"
#include "game/GameTestFixture.h"
#include "game/frame/StoredDataJson.h"
#include "game/wallet/CoinsFeature.h"
#include "game/wallet/LivesFeature.h"

#include <cstdint>
#include <string>

namespace game::testing {

// The real game scene with the wallet's hubs at hand, the record as the store holds it and the
// local wall clock in seconds (the fixture's clock stands still until a test moves it). Built on
// the plain game fixture, or on another one (the ads fixture) that adds its own helpers.
template <class Base>
class WalletTestOn : public Base {
protected:
    static constexpr int64_t kTicksPerSecond = engine::DateTime::kTicksPerSecond;

    wallet::CoinsFeature& Coins() { return this->template Hub<wallet::CoinsFeature>(); }
    wallet::LivesFeature& Lives() { return this->template Hub<wallet::LivesFeature>(); }

    int64_t NowTicks() { return this->runtime.clock.LocalNow().ticks; }
    int64_t SecondsSinceLastUse() { return (NowTicks() - Lives().lastUseTicks) / kTicksPerSecond; }

    // The record the store holds now: what a kill would leave.
    StoredData SavedRecord() {
        std::string error;
        auto saved = StoredDataJson::Parse(this->store.GetString("LocalData").value_or(""), error);
        EXPECT_TRUE(saved) << error;
        return saved.value_or(StoredData{});
    }

    // A record of a player who has launched the game before (this launch is the second).
    void StoreReturningPlayer(int coins, int lives, int64_t lastUseTicks, bool unlimited = false,
                              int completeLevels = 0) {
        this->StoreRecord(fmt::format(
            R"({{"dataVersion":1.0,"sessionsCount":1,"completeLevelsCount":{},"coins":{},"lives":{{"lastUseTicks":{},"livesCount":{},"unlimited":{}}}}})",
            completeLevels, coins, lastUseTicks, lives, unlimited ? "true" : "false"));
    }

    // The hubs' section of the state dump.
    nlohmann::ordered_json DumpedHubs() {
        engine::JsonFieldWriter writer;
        this->session->Scenes().Describe(writer);
        return writer.Result().value("hubs", nlohmann::ordered_json::object());
    }
};

using WalletTest = WalletTestOn<GameTest>;

}  // namespace game::testing
