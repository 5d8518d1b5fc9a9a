#pragma once

namespace engine {
class DataReader;
}

namespace game::wallet {

// The coins' authored values (data/coins.json).
struct CoinsSettings {
    int coinsAtStart = 0;  // the balance set at the first launch
};

// Refuses a negative starting balance, naming the field.
void Read(engine::DataReader& r, CoinsSettings& s);

}  // namespace game::wallet
