/*
 * Ties the vibration flag to the stored record. The hub's copy is the working one; a change only
 * requests a save, and CopyToRecord fills the record when that save is prepared.
 */
#include "game/services/VibrationsSaveAndLoadLogic.h"

#include "engine/core/Scene.h"
#include "game/services/VibrationsFeature.h"

namespace game::services {

void VibrationsSaveAndLoadLogic::Awake() {
    _vibrations = scene().Find<VibrationsFeature>();
}

void VibrationsSaveAndLoadLogic::OnEnable() {
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    _subscriptions.push_back(
        _vibrations->OnIsVibrationsDisabledSet.Subscribe([this] { _record.requestSave.Raise(); }));
    // Assigned directly, since SetVibrationsDisabled would request a save on loading.
    _vibrations->isVibrationsDisabled = _record.fields.isVibrationsDisabled;
}

void VibrationsSaveAndLoadLogic::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void VibrationsSaveAndLoadLogic::CopyToRecord() {
    _record.fields.isVibrationsDisabled = _vibrations->isVibrationsDisabled;
}

}  // namespace game::services
