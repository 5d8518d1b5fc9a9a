#include "game/ads/EnumAdPlacementType.h"
#include "game/ads/EnumAdType.h"

#include <array>

namespace game::ads {

const char* ToString(EnumAdType type) {
    switch (type) {
        case EnumAdType::None:
            return "None";
        case EnumAdType::Rewarded:
            return "Rewarded";
        case EnumAdType::Interstitial:
            return "Interstitial";
    }
    return "Unknown";
}

const char* ToString(EnumAdPlacementType placement) {
    static constexpr std::array<const char*, 17> kNames = {"None",
                                                           "Hints",
                                                           "Lives",
                                                           "Time",
                                                           "Match",
                                                           "StartLevel",
                                                           "PauseHidden",
                                                           "GetMoreHintsHidden",
                                                           "Banner",
                                                           "StarsMultiply",
                                                           "AdditionalCoins",
                                                           "Tourney",
                                                           "ProgressBarReward",
                                                           "LevelComplete",
                                                           "GameStart",
                                                           "NoMorePlaces",
                                                           "AdditionalPlace"};
    const auto index = static_cast<size_t>(placement);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace game::ads
