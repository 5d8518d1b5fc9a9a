#pragma once

#include "engine/core/DateTime.h"
#include "game/frame/ChestLocalData.h"
#include "game/frame/ItemPairLocalData.h"
#include "game/frame/LivesLocalData.h"
#include "game/frame/PlayerLevelLocalData.h"
#include "game/frame/PurchasesLocalData.h"
#include "game/frame/RateUsLocalData.h"
#include "game/frame/SharedList.h"

#include <string>
#include <vector>

namespace game {

// All lasting state of the game: one record, stored as one JSON text. Fields are written under their
// own names in this order. The two level lists and the product list are shared with their hubs.
struct StoredData {
    std::string prevBundleVersion;
    std::string currentBundleVersion;
    float dataVersion = 0.0f;
    int completeLevelsCount = 0;
    int sessionsCount = 0;
    engine::DateTime installTime;  // local date and time of the first start
    std::vector<ChestLocalData> chests;
    int coins = 0;
    int hints = 0;
    int hintsUsedAtLevel = 0;
    bool isVibrationsDisabled = false;
    SharedList<ItemPairLocalData> itemPairsToGenerate = MakeSharedList<ItemPairLocalData>();
    SharedList<int> itemsGroupsIdsAtPlaces = MakeSharedList<int>();
    LivesLocalData lives;
    PlayerLevelLocalData playerLevel;
    PurchasesLocalData purchases;
    RateUsLocalData rateUs;
    int starsCount = 0;
    int timerSeconds = 0;
    int additionalTimeBoughtTimes = 0;
    bool waitingForContinue = false;
    std::string playerName;
    int tourneysCountPlayed = 0;
    int tourneysCountWon = 0;
    std::string playerCountryCode;
    int lastTourneyDifficulty = 0;
    bool lastTourneyWon = false;
    int nextCheckpointAtProgressBarReward = 0;
    bool additionalPlaceOpened = false;
    int adClickedTimes = 0;
    int rewardedWatchedTimes = 0;
    int adWatchedTimes = 0;
    int lastLevelStartAtFirstDaySent = 0;
    float trackVolumeInPercent = 0.0f;
    float soundsVolumeInPercent = 0.0f;

    template <class V>
    void VisitFields(V& v) {
        v("prevBundleVersion", prevBundleVersion);
        v("currentBundleVersion", currentBundleVersion);
        v("dataVersion", dataVersion);
        v("completeLevelsCount", completeLevelsCount);
        v("sessionsCount", sessionsCount);
        v("installTime", installTime);
        v("chests", chests);
        v("coins", coins);
        v("hints", hints);
        v("hintsUsedAtLevel", hintsUsedAtLevel);
        v("isVibrationsDisabled", isVibrationsDisabled);
        v("itemPairsToGenerate", itemPairsToGenerate);
        v("itemsGroupsIdsAtPlaces", itemsGroupsIdsAtPlaces);
        v("lives", lives);
        v("playerLevel", playerLevel);
        v("purchases", purchases);
        v("rateUs", rateUs);
        v("starsCount", starsCount);
        v("timerSeconds", timerSeconds);
        v("additionalTimeBoughtTimes", additionalTimeBoughtTimes);
        v("waitingForContinue", waitingForContinue);
        v("playerName", playerName);
        v("tourneysCountPlayed", tourneysCountPlayed);
        v("tourneysCountWon", tourneysCountWon);
        v("playerCountryCode", playerCountryCode);
        v("lastTourneyDifficulty", lastTourneyDifficulty);
        v("lastTourneyWon", lastTourneyWon);
        v("nextCheckpointAtProgressBarReward", nextCheckpointAtProgressBarReward);
        v("additionalPlaceOpened", additionalPlaceOpened);
        v("adClickedTimes", adClickedTimes);
        v("rewardedWatchedTimes", rewardedWatchedTimes);
        v("adWatchedTimes", adWatchedTimes);
        v("lastLevelStartAtFirstDaySent", lastLevelStartAtFirstDaySent);
        v("trackVolumeInPercent", trackVolumeInPercent);
        v("soundsVolumeInPercent", soundsVolumeInPercent);
    }
};

}  // namespace game
