#pragma once

namespace engine {
class DataReader;
}

namespace game::wallet {

// The lives' authored values (data/lives.json).
struct LivesSettings {
    int livesCost = 0;              // coins, price of the offer's lives for coins
    int livesForPurchase = 0;       // lives that purchase grants
    int livesFroAd = 0;             // lives the offer's rewarded ad grants
    int maxLives = 5;               // the cap of regeneration, and the lives of the first launch
    int secondsForNextLife = 1800;  // regeneration interval of one life
};

// Refuses a negative price, offer amounts under one life, an interval under one second (nothing would divide
// it) and a cap under one (no life would ever be held or regenerated), naming the field.
void Read(engine::DataReader& r, LivesSettings& s);

}  // namespace game::wallet
