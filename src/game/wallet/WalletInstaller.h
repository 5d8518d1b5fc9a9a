#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::wallet {

// Installs the wallet: the hub LivesFeature. It has no logics yet, so it handles no event and runs after
// nothing.
class WalletInstaller {
public:
    static constexpr std::string_view kName = "wallet";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::wallet
