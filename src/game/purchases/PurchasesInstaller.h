#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::purchases {

// Installs the purchases: the hub PurchasesFeature. It has no logics yet, so it handles no event and runs
// after nothing.
class PurchasesInstaller {
public:
    static constexpr std::string_view kName = "purchases";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::purchases
