#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/hints/HintsStoredFields.h"

#include <vector>

namespace game::hints {

class HintsFeature;

// Copies the hints between the hub and the hints' part of the stored record: from the record when
// enabled (the shown count follows the owned one; a negative stored count is taken as 0, with a log
// line), into it on prepareDataForSaving and when disabled. Every change of the owned count asks for
// a save, so hints bought with coins are written in the same frame as the coins they cost.
class HintsSaveAndLoadLogic : public engine::Component {
public:
    explicit HintsSaveAndLoadLogic(engine::RecordPart<HintsStoredFields> record) : _record(record) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    HintsFeature* _hints = nullptr;
    engine::RecordPart<HintsStoredFields> _record;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::hints
