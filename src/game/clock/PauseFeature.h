#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "game/clock/PauseBtnViewRefs.h"
#include "game/clock/PauseViewRefs.h"

#include <string_view>
#include <vector>

namespace game::items {
class ItemsFeature;
}
namespace game::levels {
class LevelsFeature;
}
namespace game::wallet {
class LivesFeature;
}

namespace game::clock {

// The pause: the hub and the logic of the pause button and the pause view. The button shows when a
// classic level outside the tutorial starts running and hides in the lobby; the view stops game time
// while it is open and offers resume, the lobby (the level stays to be continued) and a restart that
// pays one life per opening. OnShown and OnHidden tell the countdown and the interstitial trigger.
class PauseFeature : public engine::Component, public engine::Describable {
public:
    // The name the open view holds the game's time under.
    static constexpr std::string_view kTimeHolder = "pause";

    PauseFeature(PauseBtnViewRefs btnRefs, PauseViewRefs viewRefs);

    // "hubs"/"pause": the two flags, whether the button and the view show, and who holds the time.
    void Describe(engine::FieldVisitor& visitor) const override;

    engine::Event<> OnShown;
    engine::Event<> OnHidden;

    PauseBtnViewRefs pauseBtnView;
    PauseViewRefs pauseView;
    bool isPauseActive = false;
    // A restart has paid its life since the view opened.
    bool _lifeWasPaid = false;

    // The level can be paused now: it runs with an item left to match. Within the second between the
    // last match and the completion it cannot, so a restart never meets that completion.
    bool CanPause() const;
    // The pause button shows.
    bool IsButtonShown() const;
    // Opens the view (when it can pause and is not open): board taps off, view and shade shown, game
    // time held, OnShown.
    void Show();
    // Closes the open view; releases the time before OnHidden, since a handler may stop it again.
    void Hide();
    // The lobby button: the level goes to the lobby unfinished, no life paid.
    void GoToLobby();
    // The restart button: pays a life once per opening, then starts the level afresh, or opens the
    // get-more-lives offer over the view when no life is left.
    void Restart();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void SubscribeClick(engine::Button* button, void (PauseFeature::*action)());
    void ReleaseTime();
    bool LevelRunning() const;
    // A life is in hand, or lives are unlimited.
    bool CanPlay() const;

    levels::LevelsFeature* _levels = nullptr;
    items::ItemsFeature* _items = nullptr;
    wallet::LivesFeature* _lives = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
