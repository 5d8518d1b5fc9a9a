#include "game/clock/ClockInstaller.h"

#include "engine/core/Scene.h"
#include "game/clock/TimerFeature.h"

namespace game::clock {

void ClockInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("TimerFeature").AddComponent<TimerFeature>();
}

}  // namespace game::clock
