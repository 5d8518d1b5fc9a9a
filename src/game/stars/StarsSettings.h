#pragma once

namespace engine {
class DataReader;
}

namespace game::stars {

// The claim-stars roulette's authored values. The tray-full offer shares its decline delay.
struct ClaimStarsRouletteSettings {
    float noThanksTextAppearDelay = 1.5f;  // real seconds before the decline label starts to fade in
};

// The stars' authored values (data/stars.json).
struct StarsSettings {
    ClaimStarsRouletteSettings claimStarsRoulette;
};

// A negative or non-finite delay is a DataError naming the field.
void Read(engine::DataReader& r, ClaimStarsRouletteSettings& s);
void Read(engine::DataReader& r, StarsSettings& s);

}  // namespace game::stars
