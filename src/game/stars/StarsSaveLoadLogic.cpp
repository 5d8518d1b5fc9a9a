/*
 * Keeps the stars count and the open-claim flag in step with the stored record. Enabling loads the
 * record into StarsFeature; later changes there raise requestSave, and the values themselves are
 * copied back when prepareDataForSaving is raised. ClaimLeftOpen settles a claim that the loaded
 * flag shows as still open.
 */
#include "game/stars/StarsSaveLoadLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/board/LevelsFeature.h"
#include "game/stars/StarsFeature.h"

namespace game::stars {

void StarsSaveLoadLogic::Awake() {
    _stars = scene().Find<StarsFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
}

void StarsSaveLoadLogic::OnEnable() {
    // The record is read before the subscriptions are made, so ClaimLeftOpen finds the loaded flag
    // and count when OnPreInit comes.
    CopyFromRecord();
    auto& requestSave = _record.requestSave;
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    _subscriptions.push_back(
        _stars->OnStarsClaimPendingSet.Subscribe([&requestSave] { requestSave.Raise(); }));
    _subscriptions.push_back(_stars->OnStarsToClaimSet.Subscribe([&requestSave] { requestSave.Raise(); }));
    _subscriptions.push_back(_stars->OnStarsSet.Subscribe([this, &requestSave] {
        // Outside a claim a changed count asks for no save here; it goes into the record with the
        // next one.
        if (_stars->starsClaimPending) {
            requestSave.Raise();
        }
    }));
    _subscriptions.push_back(_levels->OnPreInit.Subscribe([this] { ClaimLeftOpen(); }));
}

void StarsSaveLoadLogic::OnDisable() {
    _subscriptions.clear();
    // Changes since the last save reach the record's fields here, though no save is requested.
    CopyToRecord();
}

void StarsSaveLoadLogic::CopyFromRecord() {
    if (_record.fields.starsCount < 0) {
        engine::Log::Warning("Stars: the record holds {} stars; taken as 0", _record.fields.starsCount);
        _record.fields.starsCount = 0;
        engine::RecordMends::Report(scene(), "starsCount");
    }
    _stars->starsCount = _record.fields.starsCount;
    _stars->starsVisibleCount = _stars->starsCount;
    _stars->starsClaimPending = _record.fields.starsClaimPending;
}

void StarsSaveLoadLogic::CopyToRecord() {
    _record.fields.starsCount = _stars->starsCount;
    _record.fields.starsClaimPending = _stars->starsClaimPending;
}

void StarsSaveLoadLogic::ClaimLeftOpen() {
    if (!_stars->starsClaimPending) {
        return;
    }
    // A flag stored with no stars has nothing to claim, so it is just cleared.
    if (_stars->starsCount > 0) {
        engine::Log::Info("Stars: the last run closed during a claim; {} stars are claimed now",
                          _stars->starsCount);
        _stars->SetStarsToClaim(_stars->starsCount);
    } else {
        _stars->SetStarsClaimPending(false);
    }
}

}  // namespace game::stars
