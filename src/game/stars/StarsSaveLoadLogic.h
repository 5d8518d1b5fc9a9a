#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/stars/StarsStoredFields.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::stars {

class StarsFeature;

// Copies starsCount and starsClaimPending between the hub and the stars' part of the record: from
// the record when enabled (a negative count is taken as 0, with a warning; the shown count follows),
// into it on prepareDataForSaving and when disabled. Opening or closing a claim, and a change of the
// count while a claim is open, ask for a save, so one write holds the flag with the count it claims.
// At start-up (LevelsFeature.OnPreInit, before any level starts and clears the count) a claim left
// open by the last run is made once, with the count that run saved last.
class StarsSaveLoadLogic : public engine::Component {
public:
    explicit StarsSaveLoadLogic(engine::RecordPart<StarsStoredFields> record) : _record(record) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();
    void ClaimLeftOpen();

    StarsFeature* _stars = nullptr;
    levels::LevelsFeature* _levels = nullptr;
    engine::RecordPart<StarsStoredFields> _record;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::stars
