#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::clock {

// Installs the level clock: the hub TimerFeature. It has no logics yet, so it handles no event and runs after
// nothing.
class ClockInstaller {
public:
    static constexpr std::string_view kName = "clock";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::clock
