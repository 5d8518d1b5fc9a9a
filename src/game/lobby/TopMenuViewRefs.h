#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::lobby {

// The top menu: the coins and lives counters and the settings button (hidden until the settings
// view exists).
struct TopMenuViewRefs {
    engine::Button* openSettingsBtn = nullptr;
    engine::View* view = nullptr;
};

}  // namespace game::lobby
