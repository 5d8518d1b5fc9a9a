#include "game/hints/HintsSettings.h"

#include "engine/core/DataReader.h"

#include <array>
#include <string>
#include <utility>

namespace game::hints {
namespace {

// The eases by name, in the order of their values.
constexpr std::array<const char*, 25> kEaseNames = {
    "Linear",       "InSine",    "OutSine",    "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",      "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart", "InExpo",
    "OutExpo",      "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InElastic",  "OutElastic",
    "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce",
};

void ReadEase(const engine::DataReader& r, const char* field, engine::Ease& out) {
    if (!r.Has(field)) {
        r.Fail(field, "is missing");
    }
    const auto& node = r.Node().at(field);
    if (node.is_string()) {
        for (size_t i = 0; i < kEaseNames.size(); ++i) {
            if (node.get<std::string>() == kEaseNames[i]) {
                out = static_cast<engine::Ease>(i);
                return;
            }
        }
        r.Fail(field, "names no ease: \"" + node.get<std::string>() + "\"");
    }
    if (node.is_number_integer() && node.get<int64_t>() >= 0 &&
        node.get<int64_t>() < static_cast<int64_t>(kEaseNames.size())) {
        out = static_cast<engine::Ease>(node.get<int64_t>());
        return;
    }
    r.Fail(field, "must name an ease");
}

}  // namespace

void Read(engine::DataReader& r, HintsSettings& s) {
    r.Required("additionalHintsForAds", s.additionalHintsForAds);
    r.Required("additionalHintsForPurchase", s.additionalHintsForPurchase);
    r.Required("firstLevelWithHints", s.firstLevelWithHints);
    r.Required("hintsAmountAtGameStart", s.hintsAmountAtGameStart);
    r.Required("hintsCostInCoins", s.hintsCostInCoins);
    r.Required("hintsDisabledTimeAfterUse", s.hintsDisabledTimeAfterUse);
    r.Required("hintShakePower", s.hintShakePower);
    r.Required("hintRotationPower", s.hintRotationPower);
    r.Required("hintShakeVibrato", s.hintShakeVibrato);
    r.Required("hintShakeDuration", s.hintShakeDuration);
    ReadEase(r, "hintShakeEase", s.hintShakeEase);
    r.Required("hintShakeDelay", s.hintShakeDelay);
    r.Required("hintShakeDisabledDuration", s.hintShakeDisabledDuration);
    for (const auto& [field, value] : {std::pair{"additionalHintsForAds", s.additionalHintsForAds},
                                       std::pair{"additionalHintsForPurchase", s.additionalHintsForPurchase},
                                       std::pair{"hintsAmountAtGameStart", s.hintsAmountAtGameStart},
                                       std::pair{"hintsCostInCoins", s.hintsCostInCoins},
                                       std::pair{"hintShakeVibrato", s.hintShakeVibrato}}) {
        if (value < 0) {
            r.Fail(field, "must not be negative");
        }
    }
    for (const auto& [field, value] :
         {std::pair{"hintsDisabledTimeAfterUse", s.hintsDisabledTimeAfterUse},
          std::pair{"hintShakePower", s.hintShakePower}, std::pair{"hintRotationPower", s.hintRotationPower},
          std::pair{"hintShakeDuration", s.hintShakeDuration},
          std::pair{"hintShakeDelay", s.hintShakeDelay}}) {
        if (value < 0.0f) {
            r.Fail(field, "must not be negative");
        }
    }
    if (s.firstLevelWithHints < 1) {
        r.Fail("firstLevelWithHints", "must be at least 1, the first level");
    }
    if (!(s.hintShakeDisabledDuration > 0.0f)) {
        r.Fail("hintShakeDisabledDuration", "must be above 0: the button would shake again every frame");
    }
}

}  // namespace game::hints
