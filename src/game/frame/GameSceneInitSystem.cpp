/*
 * Brings the game scene up in two steps. Awake finds the hubs and loads the record; Start then
 * updates the record's version fields and starts purchases, audio, levels and analytics in that
 * order, so each of them already finds the stored data in place.
 */
#include "game/frame/GameSceneInitSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/analytics/AnalyticsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/SaveAndLoadDataFeature.h"
#include "game/purchases/PurchasesFeature.h"
#include "game/services/AudioFeature.h"

namespace game {

void GameSceneInitSystem::Awake() {
    // The scene's tween engine is made with recycling on and room for 1000 tweens and 1000 sequences.
    _saveAndLoadData = scene().Find<SaveAndLoadDataFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _purchases = scene().Find<purchases::PurchasesFeature>();
    _audio = scene().Find<services::AudioFeature>();
    _analytics = scene().Find<analytics::AnalyticsFeature>();
    _saveAndLoadData->TryLoadData();
}

void GameSceneInitSystem::Start() {
    StoredData& data = _saveAndLoadData->data;
    // Must come before the next line overwrites the current version. A record last started under
    // 1.0 and now under 1.1 ends with 1.0 and 1.1; one more start under 1.1 makes both 1.1.
    data.prevBundleVersion = data.currentBundleVersion;
    data.currentBundleVersion = scene().runtime().appVersion;
    // With no record loaded, this start counts as the first; a loaded record keeps the time it
    // holds.
    if (!_saveAndLoadData->dataLoaded) {
        data.installTime = scene().clock().LocalNow();
    }
    _purchases->OnInit.Raise();
    _audio->Init();
    _levels->Init();
    _analytics->Init();
}

}  // namespace game
