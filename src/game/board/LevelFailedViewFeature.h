#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/board/LevelFailedViewRefs.h"

#include <vector>

namespace engine {
class View;
}
namespace game::items {
class ItemsFeature;
}

namespace game::levels {

class LevelsFeature;

// The view of a failed level with the tray not full: restart or home. It stops game time while it is
// open (its own hold, "levelFailedView"). A failure with a full tray (the tray-full offer declined)
// shows no view: the lobby opens 0.1 s of game time later. The view closes on every entry into the
// lobby, releasing only its own hold.
class LevelFailedViewFeature : public engine::Component, public engine::Describable {
public:
    static constexpr const char* kTimeHolder = "levelFailedView";

    // "hubs"/"levelFailedView": open or not.
    void Describe(engine::FieldVisitor& visitor) const override;

    LevelFailedViewFeature(LevelFailedViewRefs refs, engine::View* shade) : view(refs), _shade(shade) {}

    LevelFailedViewRefs view;
    bool isViewActive = false;

    // The restart button was tapped with no life in hand: the get-more-lives offer answers it and the
    // view stays.
    engine::Event<> OnRestartWithoutLife;

    void Show();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void OnLevelFailed();
    void OnHomeClicked();
    void OnRestartClicked();

    LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    engine::View* _shade = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::levels
