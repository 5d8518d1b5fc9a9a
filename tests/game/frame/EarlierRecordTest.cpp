// A record written before the stored fields moved to their subsystems: the fixture was saved by the
// build of that time with every field set to a value of its own, none of them a default.
#include "game/frame/StoredDataJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace game {
namespace {

// Returns an empty string when the file can't be opened, which the test's first assertion catches.
std::string Fixture() {
    // Binary mode keeps line endings as they are on every platform; the byte comparison at the end
    // needs that.
    std::ifstream in(std::string(TT_SOURCE_DIR) + "/tests/game/data/record_saved_by_earlier_build.json",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EarlierRecordTest, LoadsWithEveryFieldIntactAndSavesBackByteForByte) {
    const std::string text = Fixture();
    ASSERT_FALSE(text.empty());
    std::string error;
    const auto d = StoredDataJson::Parse(text, error);
    ASSERT_TRUE(d) << error;

    EXPECT_EQ(d->prevBundleVersion, "0.0.9");
    EXPECT_EQ(d->currentBundleVersion, "0.1.0");
    EXPECT_FLOAT_EQ(d->dataVersion, 1.5f);
    EXPECT_EQ(d->completeLevelsCount, 17);
    EXPECT_EQ(d->sessionsCount, 23);
    EXPECT_EQ(d->installTime, *engine::DateTime::ParseIso("2026-03-14T15:09:26"));
    const std::vector<ChestLocalData> chests = {{EnumChest::Stars, 4}, {EnumChest::Levels, 6}};
    EXPECT_EQ(d->chests, chests);
    EXPECT_EQ(d->coins, 1234);
    EXPECT_EQ(d->hints, 5);
    EXPECT_EQ(d->hintsUsedAtLevel, 2);
    EXPECT_TRUE(d->isVibrationsDisabled);
    const std::vector<ItemPairLocalData> pairs = {{11, 3, 6}, {12, 4, 3}};
    EXPECT_EQ(*d->itemPairsToGenerate, pairs);
    EXPECT_EQ(*d->itemsGroupsIdsAtPlaces, (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(d->lives, (LivesLocalData{638400000000000000LL, 4, true}));
    EXPECT_EQ(d->playerLevel, (PlayerLevelLocalData{12.5f, 7}));
    ASSERT_EQ(d->purchases.products->size(), 2u);
    EXPECT_EQ(d->purchases.products->at(0),
              (ProductLocalData{true, "EUR", *Decimal::Parse("4.99"), "4,99 €", 2}));
    EXPECT_EQ(d->purchases.products->at(1),
              (ProductLocalData{false, "USD", *Decimal::Parse("19.99"), "$19.99", 5}));
    EXPECT_TRUE(d->purchases.purchasesRestored);
    EXPECT_EQ(d->purchases.freeHintTakenTicks, 638400000123456789LL);
    EXPECT_EQ(d->rateUs, (RateUsLocalData{true, 9, true}));
    EXPECT_EQ(d->starsCount, 321);
    EXPECT_EQ(d->timerSeconds, 95);
    EXPECT_EQ(d->additionalTimeBoughtTimes, 3);
    EXPECT_TRUE(d->waitingForContinue);
    EXPECT_EQ(d->playerName, "Ada \"Tidy\" Lovelace");
    EXPECT_EQ(d->tourneysCountPlayed, 8);
    EXPECT_EQ(d->tourneysCountWon, 5);
    EXPECT_EQ(d->playerCountryCode, "DE");
    EXPECT_EQ(d->lastTourneyDifficulty, 2);
    EXPECT_TRUE(d->lastTourneyWon);
    EXPECT_EQ(d->nextCheckpointAtProgressBarReward, 3);
    EXPECT_TRUE(d->additionalPlaceOpened);
    EXPECT_EQ(d->adClickedTimes, 13);
    EXPECT_EQ(d->rewardedWatchedTimes, 21);
    EXPECT_EQ(d->adWatchedTimes, 34);
    EXPECT_EQ(d->lastLevelStartAtFirstDaySent, 10);
    EXPECT_FLOAT_EQ(d->trackVolumeInPercent, 0.75f);
    EXPECT_FLOAT_EQ(d->soundsVolumeInPercent, 0.25f);

    // A field added since reads its default and is written back in its place of the key order.
    EXPECT_FALSE(d->starsClaimPending);
    EXPECT_EQ(d->lives.clockSetBackTicks, 0);
    EXPECT_EQ(d->lives.clockSeenTicks, 0);
    std::string expected = text;
    const std::string stars = "\"starsCount\":321";
    expected.insert(expected.find(stars) + stars.size(), ",\"starsClaimPending\":false");
    const std::string unlimited = "\"unlimited\":true";
    expected.insert(expected.find(unlimited) + unlimited.size(),
                    ",\"clockSetBackTicks\":0,\"clockSeenTicks\":0");
    EXPECT_EQ(StoredDataJson::Serialize(*d), expected);
}

// A visitor for VisitFields that collects the key of each field and ignores its value, whatever
// its type.
struct KeyNames {
    std::vector<std::string> keys;
    template <class T>
    void operator()(const char* key, const T&) {
        keys.emplace_back(key);
    }
};

// Each listed key belongs to exactly one subsystem's fields, and each field of a subsystem is listed,
// so no field silently drifts to the end of the record.
TEST(EarlierRecordTest, EveryKeyOfTheOrderHasOneOwnerAndEveryFieldIsInTheOrder) {
    StoredData record;
    KeyNames names;
    // Visits a default record, since only the keys matter here.
    record.VisitFields(names);
    // A set drops repeated keys, so a key visited twice makes it smaller than the collected list:
    // three visits with one repeat leave two.
    const std::set<std::string> owned(names.keys.begin(), names.keys.end());
    EXPECT_EQ(owned.size(), names.keys.size()) << "a key claimed by two subsystems";
    const std::set<std::string> listed(StoredData::kKeyOrder.begin(), StoredData::kKeyOrder.end());
    // Equality checks both directions: a listed key that no subsystem visits fails, and so does a
    // visited field that is missing from the order.
    EXPECT_EQ(owned, listed);
}

}  // namespace
}  // namespace game
