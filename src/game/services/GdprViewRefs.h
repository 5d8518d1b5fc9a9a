#pragma once

namespace engine {
class Button;
class View;
}  // namespace engine

namespace game::services {

// The consent view: what the ads ask of the player, a link to the privacy policy and the accept
// button, over a shade of its own. There is no decline.
struct GdprViewRefs {
    engine::View* view = nullptr;
    engine::View* shadeView = nullptr;
    engine::Button* privacyPolicyUrlBtn = nullptr;
    engine::Button* acceptBtn = nullptr;
};

}  // namespace game::services
