#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::services {

// Installs the device services: the hub AudioFeature. It has no logics yet, so it handles no event and runs
// after nothing.
class ServicesInstaller {
public:
    static constexpr std::string_view kName = "services";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::services
