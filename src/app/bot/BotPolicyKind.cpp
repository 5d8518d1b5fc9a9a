/*
 * Turns a policy kind into its lowercase word and back; the match is exact, so "Greedy" or an
 * empty name gives nullopt.
 */
#include "app/bot/BotPolicyKind.h"

namespace app {

const char* ToString(BotPolicyKind kind) {
    switch (kind) {
        case BotPolicyKind::Greedy:
            return "greedy";
        case BotPolicyKind::Random:
            return "random";
    }
    return "unknown";
}

std::optional<BotPolicyKind> BotPolicyKindNamed(std::string_view name) {
    if (name == "greedy") {
        return BotPolicyKind::Greedy;
    }
    if (name == "random") {
        return BotPolicyKind::Random;
    }
    return std::nullopt;
}

}  // namespace app
