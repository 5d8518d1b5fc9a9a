#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::clock {

class TimerFeature;

// The timer label: shown on every level state but the lobby and a completed level, never in the
// tutorial or a tourney level (so it stays up on a failed level); redrawn on every countdown update
// as whole minutes and seconds, "mm:ss", the minutes growing past 59 rather than wrapping into hours.
class TimerViewLogic : public engine::Component {
public:
    // 125 → "02:05"; 6,000 → "100:00".
    static std::string Text(int secondsLeft);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStateSet();
    void Redraw();

    TimerFeature* _timer = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::clock
