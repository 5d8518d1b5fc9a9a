#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::ads {

// Installs the ads: the hub AdsFeature. It has no logics yet, so it handles no event and runs after nothing.
class AdsInstaller {
public:
    static constexpr std::string_view kName = "ads";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::ads
