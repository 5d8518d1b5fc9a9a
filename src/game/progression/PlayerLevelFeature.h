#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describable.h"
#include "engine/core/Event.h"
#include "engine/store/RecordPart.h"
#include "game/progression/PlayerLevelSettings.h"
#include "game/progression/PlayerLevelViewRefs.h"
#include "game/progression/ProgressionStoredFields.h"

#include <vector>

namespace game::levels {
class LevelsFeature;
}

namespace game::progression {

// The hub of the player level: the classic levels completed (`level`, shown as level + 1) and the
// experience of the classic level in play, with the copies the badge shows. It keeps its own part
// of the stored record: both real values are copied in when enabled (a negative or not-a-number
// value is taken as 0, with a log line and a mend report), the shown copies start equal to them,
// and both are copied out on prepareDataForSaving and when disabled. The shown copies are never
// stored, so a count-up cut short by closing the game is not replayed. A save in the second between
// a classic level's last match and its completion stores that level's gain already (level + 1,
// experience 0), as the board stores the level as complete; the completion then reaches the same.
class PlayerLevelFeature : public engine::Component, public engine::Describable {
public:
    // "hubs"/"playerLevel": the real and shown values, the badge as it shows, its settings and the
    // count-up in progress.
    void Describe(engine::FieldVisitor& visitor) const override;

    PlayerLevelFeature(PlayerLevelSettings settings, PlayerLevelViewRefs refs,
                       engine::RecordPart<ProgressionStoredFields> record);

    float experience = 0.0f;
    int level = 0;
    float visualExperience = 0.0f;
    int visualLevel = 0;
    PlayerLevelViewRefs refs;
    PlayerLevelSettings settings;

    // The level has just risen by one.
    engine::Event<> OnPlayerLevelIncreased;
    // The badge has just counted one level up.
    engine::Event<> OnPlayerExperienceBarFilled;

    // Asks the store to write the record at the end of this frame.
    void RequestSave() { _record.requestSave.Raise(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CopyFromRecord();
    void CopyToRecord();

    levels::LevelsFeature* _levels = nullptr;
    engine::RecordPart<ProgressionStoredFields> _record;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game::progression
