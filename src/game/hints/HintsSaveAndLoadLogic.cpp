/*
 * Keeps the hub's two hint counts and their stored fields in step. Loading goes through
 * NotNegative, which mends the record as well as the value it returns; writing back is a plain
 * copy.
 */
#include "game/hints/HintsSaveAndLoadLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/hints/HintsFeature.h"

namespace game::hints {
namespace {

// Takes the field by reference so that the record itself is mended: a stored -3 becomes 0 there
// too, and the mend is reported under the field's name.
int NotNegative(const engine::Scene& scene, int& stored, const char* field) {
    if (stored < 0) {
        engine::Log::Warning("Hints: the record holds {} {}; taken as 0", stored, field);
        stored = 0;
        engine::RecordMends::Report(scene, field);
    }
    return stored;
}

}  // namespace

void HintsSaveAndLoadLogic::Awake() {
    _hints = scene().Find<HintsFeature>();
}

void HintsSaveAndLoadLogic::OnEnable() {
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    _subscriptions.push_back(_hints->OnHintsCountSet.Subscribe([this] { _record.requestSave.Raise(); }));
    CopyFromRecord();
}

void HintsSaveAndLoadLogic::OnDisable() {
    _subscriptions.clear();
    // Copied here as well, so changes made since the last prepareDataForSaving still reach the
    // record's fields.
    CopyToRecord();
}

void HintsSaveAndLoadLogic::CopyFromRecord() {
    _hints->hintsCount = NotNegative(scene(), _record.fields.hints, "hints");
    _hints->hintsUsedAtLevel = NotNegative(scene(), _record.fields.hintsUsedAtLevel, "hintsUsedAtLevel");
    _hints->visibleHintsCount = _hints->hintsCount;
}

void HintsSaveAndLoadLogic::CopyToRecord() {
    _record.fields.hints = _hints->hintsCount;
    _record.fields.hintsUsedAtLevel = _hints->hintsUsedAtLevel;
}

}  // namespace game::hints
