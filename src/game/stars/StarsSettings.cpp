#include "game/stars/StarsSettings.h"

#include "engine/core/DataReader.h"

namespace game::stars {

void Read(engine::DataReader& r, ClaimStarsRouletteSettings& s) {
    r.Required("noThanksTextAppearDelay", s.noThanksTextAppearDelay);
    if (!(s.noThanksTextAppearDelay >= 0.0f)) {
        r.Fail(r.Path().empty() ? "noThanksTextAppearDelay" : r.Path() + ".noThanksTextAppearDelay",
               "must not be negative");
    }
}

void Read(engine::DataReader& r, StarsSettings& s) {
    r.Required("claimStarsRoulette", s.claimStarsRoulette);
}

}  // namespace game::stars
