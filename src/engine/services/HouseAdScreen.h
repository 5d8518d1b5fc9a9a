#pragma once

#include "engine/core/Event.h"
#include "engine/services/HouseAds.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Button;
class GameObject;
class Label;
class Runtime;
class Scene;

// The house network's own scene, above every game scene: a full-screen ad (its frame, the creative,
// the countdown and the close button) whose backdrop takes every press, and the banner strip. It
// only shows what the network tells it; the presses it takes go back through the handlers given.
class HouseAdScreen {
public:
    // Canvases of this scene lie above every game canvas.
    static constexpr int kSortOrder = 32000;

    HouseAdScreen(Runtime& runtime, const HouseAds& ads);
    ~HouseAdScreen();
    HouseAdScreen(const HouseAdScreen&) = delete;
    HouseAdScreen& operator=(const HouseAdScreen&) = delete;

    Scene& scene() { return *_scene; }
    // Something is on screen, or still to be removed at the scene's next update; without it the
    // scene needs neither frames nor drawing.
    bool HasContent() const;

    // Replaces any full-screen ad with this creative; close and click report the presses.
    void ShowFullScreen(const std::string& creative, std::function<void()> onClose,
                        std::function<void()> onClick);
    // The countdown's text and whether the close button takes a press.
    void Refresh(const std::string& countdownText, bool closable);
    void HideFullScreen();
    bool FullScreenShown() const { return _fullScreen != nullptr; }

    void ShowBanner(const std::string& creative, std::function<void()> onClick);
    void HideBanner();
    bool BannerShown() const { return _banner != nullptr; }

    // Where a finger would tap the close button or the creative (screen pixels), while shown.
    std::optional<glm::vec2> ClosePoint() const;
    std::optional<glm::vec2> CreativePoint() const;

private:
    GameObject& BuildFrame(const nlohmann::json& frame, const std::string& creative, GameObject& parent);
    void Drop(GameObject*& root);

    const HouseAds& _ads;
    std::unique_ptr<Scene> _scene;
    GameObject* _canvas = nullptr;
    GameObject* _fullScreen = nullptr;
    GameObject* _banner = nullptr;
    GameObject* _creative = nullptr;
    Label* _countdown = nullptr;
    Button* _close = nullptr;
    std::vector<Subscription> _fullScreenSubscriptions;
    Subscription _bannerClick;
};

}  // namespace engine
