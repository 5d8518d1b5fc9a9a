#include "game/tourney/TourneySaveLoadDataLogic.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/store/RecordMends.h"
#include "game/board/ItemRefs.h"
#include "game/board/ItemsFeature.h"
#include "game/board/LevelsFeature.h"
#include "game/tourney/TourneyFeature.h"
#include "game/wallet/LivesFeature.h"

#include <algorithm>

namespace game::tourney {
namespace {

int NotNegative(const engine::Scene& scene, int& stored, const char* field) {
    if (stored < 0) {
        engine::Log::Warning("Tourney: the record holds {} {}; taken as 0", stored, field);
        stored = 0;
        engine::RecordMends::Report(scene, field);
    }
    return stored;
}

}  // namespace

void TourneySaveLoadDataLogic::Awake() {
    _tourney = scene().Find<TourneyFeature>();
    _levels = scene().Find<levels::LevelsFeature>();
    _items = scene().Find<items::ItemsFeature>();
    _lives = scene().Find<wallet::LivesFeature>();
}

void TourneySaveLoadDataLogic::OnEnable() {
    _subscriptions.push_back(_record.prepareDataForSaving.Subscribe([this] { CopyToRecord(); }));
    _subscriptions.push_back(
        _tourney->OnStoredFieldsChanged.Subscribe([this] { _record.requestSave.Raise(); }));
    _subscriptions.push_back(_levels->OnMatchPointCounted.Subscribe(
        [this](bool opponentAhead) { NotePendingOutcome(opponentAhead); }));
    _subscriptions.push_back(_levels->OnLevelStateSet.Subscribe([this] { _pending = Pending::None; }));
    _subscriptions.push_back(_items->OnItemsSet.Subscribe([this] { _pending = Pending::None; }));
    CopyFromRecord();
}

void TourneySaveLoadDataLogic::OnDisable() {
    _subscriptions.clear();
    CopyToRecord();
}

void TourneySaveLoadDataLogic::CopyFromRecord() {
    auto& f = _record.fields;
    _tourney->playerName = f.playerName;
    _tourney->tourneysCountPlayed = NotNegative(scene(), f.tourneysCountPlayed, "tourneysCountPlayed");
    _tourney->tourneysCountWon = NotNegative(scene(), f.tourneysCountWon, "tourneysCountWon");
    _tourney->playerCountryCode = f.playerCountryCode;
    _tourney->lastDifficulty = NotNegative(scene(), f.lastTourneyDifficulty, "lastTourneyDifficulty");
    _tourney->lastTourneyWon = f.lastTourneyWon;
}

void TourneySaveLoadDataLogic::CopyToRecord() {
    auto& f = _record.fields;
    // The name and the country are the names logics' (the prompt writes the name into the record):
    // the hub follows the record there.
    _tourney->playerName = f.playerName;
    f.tourneysCountPlayed = _tourney->tourneysCountPlayed;
    f.tourneysCountWon = _tourney->tourneysCountWon;
    f.lastTourneyDifficulty = _tourney->lastDifficulty;
    f.lastTourneyWon = _tourney->lastTourneyWon;
    WritePendingOutcome();
}

void TourneySaveLoadDataLogic::NotePendingOutcome(bool opponentAhead) {
    // The board's own check, seen from here: every item matched while the tourney runs.
    const auto& items = _items->items;
    const bool cleared =
        !items.empty() && std::all_of(items.begin(), items.end(), [](const items::ItemRefs* i) {
            return i->state == items::EnumItemState::Matched;
        });
    if (cleared && _levels->currentLevelVsOpponent && _levels->state == levels::EnumLevelState::Running) {
        _pending = opponentAhead ? Pending::Lost : Pending::Won;
    }
}

void TourneySaveLoadDataLogic::WritePendingOutcome() {
    // The pending end is dropped with the state leaving Running (an abandoned tourney has none).
    if (_pending == Pending::None || _levels->state != levels::EnumLevelState::Running) {
        return;
    }
    auto& f = _record.fields;
    if (_pending == Pending::Won) {
        f.tourneysCountWon = engine::SaturatingAdd(f.tourneysCountWon, 1);
        f.lastTourneyWon = true;
        // The wallet has copied its coins already (it is installed before the tourney).
        _wallet.fields.coins = engine::SaturatingAdd(_wallet.fields.coins,
                                                     std::max(0, _tourney->difficultyInGame.rewardInCoins));
        return;
    }
    f.lastTourneyWon = false;
    auto& lives = _wallet.fields.lives;
    if (!_lives || lives.unlimited || lives.livesCount <= 0) {
        return;
    }
    if (lives.livesCount >= _lives->settings.maxLives) {
        // Leaving the cap: regeneration counts from now, as the wallet's own payment does.
        lives.lastUseTicks = scene().clock().TrustedLocalNow().ticks;
    }
    --lives.livesCount;
}

}  // namespace game::tourney
