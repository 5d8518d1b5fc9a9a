#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <vector>

namespace game::ads {
class AdsFeature;
}

namespace game::clock {

class PauseFeature;

// Going to the background (the window minimised or unfocused) during a classic level that the
// player could pause opens the pause view, so on return the level waits until the player resumes it
// on purpose. An offer, a result view or an ad on screen (anything holding the game's time, or an ad
// passed the gate) stays as it was, and so does a level without the pause button (the tutorial, a
// tourney level). The scene gets no frames in the background, so nothing moves in between.
class PauseBackgroundLogic : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplicationPause(bool background);
    bool SomethingElseStopsTheGame() const;

    PauseFeature* _pause = nullptr;
    ads::AdsFeature* _ads = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
