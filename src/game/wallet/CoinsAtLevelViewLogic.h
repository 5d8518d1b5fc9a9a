#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace game::levels {
class LevelsFeature;
}
namespace game::clock {
class TimerFeature;
}

namespace game::wallet {

class CoinsFeature;
class LivesFeature;

// The coin counter of a level: shown only while the level is not in the lobby and an offer that
// sells for coins is open (no free places, time is up, get more lives, get more hints), so the
// player sees what can be paid. Its amount follows coinsVisible whether shown or not.
class CoinsAtLevelViewLogic : public engine::Component {
public:
    explicit CoinsAtLevelViewLogic(std::function<bool()> getMoreHintsViewActive = {})
        : _getMoreHintsViewActive(std::move(getMoreHintsViewActive)) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();
    void RedrawAmount();
    bool AnyOfferOpen() const;
    bool GetMoreHintsViewActive() const { return _getMoreHintsViewActive && _getMoreHintsViewActive(); }

    CoinsFeature* _coins = nullptr;
    LivesFeature* _lives = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::function<bool()> _getMoreHintsViewActive;
    bool _getMoreHintsSeen = false;
    clock::TimerFeature* _timer = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::wallet
