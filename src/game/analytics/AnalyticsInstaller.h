#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::analytics {

// Installs the analytics: the hub AnalyticsFeature. It has no logics yet, so it handles no event and runs
// after nothing.
class AnalyticsInstaller {
public:
    static constexpr std::string_view kName = "analytics";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::analytics
