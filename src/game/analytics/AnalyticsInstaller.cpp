/*
 * Puts the analytics hub into the scene on an object of its own.
 */
#include "game/analytics/AnalyticsInstaller.h"

#include "engine/core/Scene.h"
#include "game/analytics/AnalyticsFeature.h"

namespace game::analytics {

void AnalyticsInstaller::Install(engine::Scene& scene) {
    scene.CreateObject("AnalyticsFeature").AddComponent<AnalyticsFeature>();
}

}  // namespace game::analytics
