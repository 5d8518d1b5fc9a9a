#pragma once

namespace game::ads {

enum class EnumAdType { None = 0, Rewarded = 1, Interstitial = 2 };

}  // namespace game::ads
