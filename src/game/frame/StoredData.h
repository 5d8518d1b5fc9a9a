#pragma once

#include "game/ads/AdsStoredFields.h"
#include "game/analytics/AnalyticsStoredFields.h"
#include "game/board/BoardStoredFields.h"
#include "game/clock/ClockStoredFields.h"
#include "game/frame/FrameStoredFields.h"
#include "game/hints/HintsStoredFields.h"
#include "game/progression/ProgressionStoredFields.h"
#include "game/purchases/PurchasesStoredFields.h"
#include "game/services/ServicesStoredFields.h"
#include "game/stars/StarsStoredFields.h"
#include "game/tourney/TourneyStoredFields.h"
#include "game/wallet/WalletStoredFields.h"

#include <array>
#include <string_view>

namespace game {

// All lasting state of the game: one record, stored as one JSON text. Each subsystem owns its fields
// (its `...StoredFields`, with their names); the record only gathers them, so `data.coins` reads the
// wallet's field. The two level lists and the product list are shared with their hubs.
struct StoredData : FrameStoredFields,
                    levels::BoardStoredFields,
                    progression::ProgressionStoredFields,
                    wallet::WalletStoredFields,
                    hints::HintsStoredFields,
                    services::ServicesStoredFields,
                    purchases::PurchasesStoredFields,
                    stars::StarsStoredFields,
                    clock::ClockStoredFields,
                    tourney::TourneyStoredFields,
                    ads::AdsStoredFields,
                    analytics::AnalyticsStoredFields {
    // The order the record's keys are written in. It interleaves the subsystems because records were
    // written in it before the fields had their owners, and a record must read back byte for byte.
    // A field that is not listed here is written after these, in the order of the parts.
    static constexpr std::array<std::string_view, 36> kKeyOrder = {
        "prevBundleVersion",
        "currentBundleVersion",
        "dataVersion",
        "completeLevelsCount",
        "sessionsCount",
        "installTime",
        "chests",
        "coins",
        "hints",
        "hintsUsedAtLevel",
        "isVibrationsDisabled",
        "itemPairsToGenerate",
        "itemsGroupsIdsAtPlaces",
        "lives",
        "playerLevel",
        "purchases",
        "rateUs",
        "starsCount",
        "starsClaimPending",
        "timerSeconds",
        "additionalTimeBoughtTimes",
        "waitingForContinue",
        "playerName",
        "tourneysCountPlayed",
        "tourneysCountWon",
        "playerCountryCode",
        "lastTourneyDifficulty",
        "lastTourneyWon",
        "nextCheckpointAtProgressBarReward",
        "additionalPlaceOpened",
        "adClickedTimes",
        "rewardedWatchedTimes",
        "adWatchedTimes",
        "lastLevelStartAtFirstDaySent",
        "trackVolumeInPercent",
        "soundsVolumeInPercent",
    };

    // Every field of every part, part by part (not in key order).
    template <class V>
    void VisitFields(V& v) {
        VisitParts([&v](auto& part) { part.VisitFields(v); });
    }

    template <class F>
    void VisitParts(F&& f) {
        f(static_cast<::game::FrameStoredFields&>(*this));
        f(static_cast<::game::levels::BoardStoredFields&>(*this));
        f(static_cast<::game::progression::ProgressionStoredFields&>(*this));
        f(static_cast<::game::wallet::WalletStoredFields&>(*this));
        f(static_cast<::game::hints::HintsStoredFields&>(*this));
        f(static_cast<::game::services::ServicesStoredFields&>(*this));
        f(static_cast<::game::purchases::PurchasesStoredFields&>(*this));
        f(static_cast<::game::stars::StarsStoredFields&>(*this));
        f(static_cast<::game::clock::ClockStoredFields&>(*this));
        f(static_cast<::game::tourney::TourneyStoredFields&>(*this));
        f(static_cast<::game::ads::AdsStoredFields&>(*this));
        f(static_cast<::game::analytics::AnalyticsStoredFields&>(*this));
    }
};

}  // namespace game
