#pragma once

#include <optional>
#include <string_view>

namespace app {

// The ways the bot can choose its moves.
enum class BotPolicyKind {
    Greedy,  // like a sensible person: completes matches, keeps the last tray place free
    Random,  // any reachable free item
    Casual,  // like a person new to the game: at a person's pace, sees only tops, now and then a worse tap
};

const char* ToString(BotPolicyKind kind);
// The kind named "greedy", "random" or "casual", or nullopt.
std::optional<BotPolicyKind> BotPolicyKindNamed(std::string_view name);

}  // namespace app
