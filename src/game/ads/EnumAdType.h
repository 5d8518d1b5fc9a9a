#pragma once

namespace game::ads {

enum class EnumAdType { None = 0, Rewarded = 1, Interstitial = 2 };

const char* ToString(EnumAdType type);

}  // namespace game::ads
