#pragma once

#include <array>
#include <string_view>

namespace engine {
class Scene;
}

namespace game::lobby {

// Installs the lobby and tutorial: the hub TutorialFeature. It has no logics yet, so it handles no event and
// runs after nothing.
class LobbyInstaller {
public:
    static constexpr std::string_view kName = "lobby";
    static constexpr std::array<std::string_view, 0> kRunsAfter{};

    static void Install(engine::Scene& scene);
};

}  // namespace game::lobby
