#include "game/board/LevelsSaveLoadDataLogic.h"

#include "engine/core/Scene.h"
#include "game/board/LevelsFeature.h"
#include "game/frame/SaveAndLoadDataFeature.h"

namespace game::levels {

void LevelsSaveLoadDataLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
    _store = scene().Find<SaveAndLoadDataFeature>();
}

void LevelsSaveLoadDataLogic::OnEnable() {
    CopyFromRecord();
    _subscriptions.push_back(_store->PrepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
}

void LevelsSaveLoadDataLogic::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void LevelsSaveLoadDataLogic::CopyFromRecord() {
    const StoredData& data = _store->data;
    _levels->sessionsCount = data.sessionsCount;
    _levels->completeLevelsCount = data.completeLevelsCount;
    _levels->itemPairsToGenerate = data.itemPairsToGenerate;
    _levels->itemsGroupsIdsAtPlaces = data.itemsGroupsIdsAtPlaces;
    _levels->additionalPlaceOpened = data.additionalPlaceOpened;
}

void LevelsSaveLoadDataLogic::CopyToRecord() {
    StoredData& data = _store->data;
    data.sessionsCount = _levels->sessionsCount;
    data.completeLevelsCount = _levels->completeLevelsCount;
    data.itemPairsToGenerate = _levels->itemPairsToGenerate;
    data.itemsGroupsIdsAtPlaces = _levels->itemsGroupsIdsAtPlaces;
    data.additionalPlaceOpened = _levels->additionalPlaceOpened;
}

}  // namespace game::levels
