/*
 * Moves the player level and experience between the live fields and the stored record. Enabling
 * mends and loads the record before subscribing to saves; each save and the disabling copy the
 * live values back. Only the real values travel to the record.
 */
#include "game/progression/PlayerLevelFeature.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/board/LevelsFeature.h"

#include <cmath>

namespace game::progression {

PlayerLevelFeature::PlayerLevelFeature(PlayerLevelSettings settings_, PlayerLevelViewRefs refs_,
                                       engine::RecordPart<ProgressionStoredFields> record)
    : refs(refs_), settings(settings_), _record(record) {}

void PlayerLevelFeature::Awake() {
    _levels = scene().Find<levels::LevelsFeature>();
}

void PlayerLevelFeature::OnEnable() {
    CopyFromRecord();
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
}

void PlayerLevelFeature::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void PlayerLevelFeature::CopyFromRecord() {
    // A reference, so mending corrects the record itself as well as the values loaded from it.
    PlayerLevelLocalData& stored = _record.fields.playerLevel;
    bool mended = false;
    if (stored.level < 0) {
        engine::Log::Warning("PlayerLevel: the record holds a level of {}; taken as 0", stored.level);
        stored.level = 0;
        mended = true;
    }
    // The finite test is needed on its own: not-a-number is not below 0, and infinity is positive.
    if (!std::isfinite(stored.experience) || stored.experience < 0.0f) {
        engine::Log::Warning("PlayerLevel: the record holds an experience of {}; taken as 0",
                             stored.experience);
        stored.experience = 0.0f;
        mended = true;
    }
    level = visualLevel = stored.level;
    experience = visualExperience = stored.experience;
    if (mended) {
        engine::RecordMends::Report(scene(), "playerLevel");
    }
}

void PlayerLevelFeature::CopyToRecord() {
    // With level 4 and experience 190, the record gets level 5 and experience 0 while the live
    // fields stay as they are, so the completion itself still raises the level by just one.
    if (_levels && _levels->levelCompletionPending) {
        // Killed in the completion's second, the level must not lose what the completion gives.
        _record.fields.playerLevel = PlayerLevelLocalData{0.0f, engine::SaturatingAdd(level, 1)};
        return;
    }
    _record.fields.playerLevel = PlayerLevelLocalData{experience, level};
}

}  // namespace game::progression
