/*
 * Moves the hub's lasting fields out of the stored record on enable and back into it on the
 * store's call and on disable. In between, level events only ask for a save; the values themselves
 * are written when the store raises its prepare event.
 */
#include "game/board/LevelsSaveLoadDataLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/board/BoardStoredFields.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"

#include <algorithm>

namespace game::levels {

// The record and both events are held by reference and must outlive this component: disabling it
// still writes into the record.
LevelsSaveLoadDataLogic::LevelsSaveLoadDataLogic(BoardStoredFields& record,
                                                 engine::Event<>& prepareDataForSaving,
                                                 engine::Event<>& requestSave)
    : _record(record), _prepareDataForSaving(prepareDataForSaving), _requestSave(requestSave) {}

void LevelsSaveLoadDataLogic::Awake() {
    _levels = scene().Find<LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
}

void LevelsSaveLoadDataLogic::OnEnable() {
    // Must come before the subscriptions: a prepare call handled earlier would write the hub's
    // starting zeros over the loaded progress.
    CopyFromRecord();
    _subscriptions.push_back(_prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    const auto askForSave = [this] { _requestSave.Raise(); };
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe(askForSave));
    _subscriptions.push_back(_levels->OnAdditionalPlaceOpened.Subscribe(askForSave));
    _subscriptions.push_back(_items->OnLastMatchedItemsSet.Subscribe(askForSave));
}

void LevelsSaveLoadDataLogic::OnDisable() {
    _subscriptions.clear();
    // The last write goes straight into the record and raises no save request.
    CopyToRecord();
}

void LevelsSaveLoadDataLogic::CopyFromRecord() {
    _levels->sessionsCount = _record.sessionsCount;
    // A stored -3 becomes 0 in the hub, and the next write back replaces the -3 in the record as
    // well.
    _levels->completeLevelsCount = std::max(0, _record.completeLevelsCount);
    if (_record.completeLevelsCount < 0) {
        engine::Log::Warning("Levels: the record counts {} finished levels; taken as 0",
                             _record.completeLevelsCount);
        engine::RecordMends::Report(scene(), "completeLevelsCount");
    }
    // From here the hub's list handles are the record's own, so edits made in place during play
    // reach the record without a copy.
    _levels->itemPairsToGenerate = _record.itemPairsToGenerate;
    _levels->itemsGroupsIdsAtPlaces = _record.itemsGroupsIdsAtPlaces;
    _levels->additionalPlaceOpened = _record.additionalPlaceOpened;
}

// With 7 levels complete and a completion pending, the record gets 8 while the hub keeps 7.
// Repeated calls still give 8, because the sum starts from the hub's count and not from the
// record's.
void LevelsSaveLoadDataLogic::CopyToRecord() {
    _record.sessionsCount = _levels->sessionsCount;
    // Quitting or being killed in the second before a cleared level completes must not cost that
    // level: it is stored as complete now, and the completion then reaches the same count.
    _record.completeLevelsCount =
        engine::SaturatingAdd(_levels->completeLevelsCount, _levels->levelCompletionPending ? 1 : 0);
    _record.itemPairsToGenerate = _levels->itemPairsToGenerate;
    _record.itemsGroupsIdsAtPlaces = _levels->itemsGroupsIdsAtPlaces;
    _record.additionalPlaceOpened = _levels->additionalPlaceOpened;
}

}  // namespace game::levels
