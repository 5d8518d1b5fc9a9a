/*
 * Names the two full-screen ad kinds, with None for no ad.
 */
#pragma once

#include <string_view>

namespace game::ads {

enum class EnumAdType { None = 0, Rewarded = 1, Interstitial = 2 };

const char* ToString(EnumAdType type);
bool FromName(std::string_view name, EnumAdType& out);

}  // namespace game::ads
