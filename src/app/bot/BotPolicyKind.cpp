/*
 * Maps policy kinds to their words and back; BotRuns passes the word on to its workers as
 * --policy, so both directions must agree.
 */
#include "app/bot/BotPolicyKind.h"

namespace app {

const char* ToString(BotPolicyKind kind) {
    switch (kind) {
        case BotPolicyKind::Greedy:
            return "greedy";
        case BotPolicyKind::Random:
            return "random";
        case BotPolicyKind::Casual:
            return "casual";
    }
    return "unknown";
}

// The match is exact, case included: "Greedy" gives nullopt.
std::optional<BotPolicyKind> BotPolicyKindNamed(std::string_view name) {
    if (name == "greedy") {
        return BotPolicyKind::Greedy;
    }
    if (name == "random") {
        return BotPolicyKind::Random;
    }
    if (name == "casual") {
        return BotPolicyKind::Casual;
    }
    return std::nullopt;
}

}  // namespace app
