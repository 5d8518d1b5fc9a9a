#include "game/frame/StoredDataJson.h"

#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

StoredData FullRecord() {
    StoredData d;
    d.prevBundleVersion = "0.9.0";
    d.currentBundleVersion = "1.0.0";
    d.dataVersion = 2.1f;
    d.completeLevelsCount = 12;
    d.sessionsCount = 40;
    d.installTime = *engine::DateTime::ParseIso("2026-03-04T05:06:07.1234567");
    d.chests = {{EnumChest::Stars, 7}, {EnumChest::Levels, 2}};
    d.coins = 1234;
    d.hints = 3;
    d.isVibrationsDisabled = true;
    *d.itemPairsToGenerate = {{4, 0, 6}, {9, 1, 3}};
    *d.itemsGroupsIdsAtPlaces = {1, 0, 0};
    d.lives = {638000000000000000LL, 4, true};
    d.playerLevel = {12.75f, 3};
    d.purchases.products->push_back({true, "EUR", *Decimal::Parse("0.99"), "0,99 €", 2});
    d.purchases.freeHintTakenTicks = 638000000000000001LL;
    d.rateUs = {true, 8, false};
    d.playerName = "Ana \"the quick\" Lúcia";
    d.playerCountryCode = "PT";
    d.trackVolumeInPercent = 55.5f;
    d.soundsVolumeInPercent = 100.0f;
    return d;
}

std::string Text(const StoredData& d) {
    return StoredDataJson::Serialize(d);
}

TEST(StoredDataJsonTest, EveryFieldRoundTripsAndKeysKeepDeclarationOrder) {
    const StoredData original = FullRecord();
    const std::string text = Text(original);
    std::string error;
    auto loaded = StoredDataJson::Parse(text, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(Text(*loaded), text);
    EXPECT_EQ(loaded->installTime, original.installTime);
    EXPECT_EQ(loaded->purchases.products->at(0).localizedPrice.Text(), "0.99");
    EXPECT_EQ(loaded->lives.lastUseTicks, original.lives.lastUseTicks);
    EXPECT_FLOAT_EQ(loaded->dataVersion, 2.1f);
    EXPECT_NE(text.find("\"dataVersion\":2.1,"), std::string::npos) << "floats in their short form";
    const auto first = text.find("\"prevBundleVersion\"");
    const auto middle = text.find("\"itemPairsToGenerate\"");
    const auto last = text.find("\"soundsVolumeInPercent\"");
    EXPECT_TRUE(first < middle && middle < last);
}

TEST(StoredDataJsonTest, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndEveryListExists) {
    std::string error;
    auto loaded = StoredDataJson::Parse(R"({"coins": 5, "someFutureField": {"x": [1, 2]}})", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->coins, 5);
    EXPECT_FALSE(loaded->additionalPlaceOpened);
    ASSERT_TRUE(loaded->itemPairsToGenerate && loaded->itemsGroupsIdsAtPlaces && loaded->purchases.products);
    EXPECT_TRUE(loaded->itemPairsToGenerate->empty());
    EXPECT_TRUE(loaded->chests.empty());
    EXPECT_EQ(loaded->lives.livesCount, 0);
}

TEST(StoredDataJsonTest, SavingTwiceWritesTheSameText) {
    const StoredData d = FullRecord();
    EXPECT_EQ(Text(d), Text(d));
}

struct BadRecord {
    const char* name;
    std::string text;
    const char* reason;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordTest, IsRejectedWhole) {
    std::string error;
    EXPECT_FALSE(StoredDataJson::Parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

std::string LongList(size_t n) {
    std::string s = R"({"itemsGroupsIdsAtPlaces":[)";
    for (size_t i = 0; i < n; ++i) {
        s += i ? ",1" : "1";
    }
    return s + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Store, BadRecordTest,
    ::testing::Values(BadRecord{"NotJson", "{\"coins\": 5", "parse error"},
                      BadRecord{"NotAnObject", "[1, 2, 3]", "must be a JSON object"},
                      BadRecord{"WrongType", R"({"coins": "many"})", "coins must be an integer"},
                      BadRecord{"FractionForInt", R"({"coins": 1.5})", "coins must be an integer"},
                      BadRecord{"IntOutOfRange", R"({"coins": 4294967296})", "coins is out of range"},
                      BadRecord{"TicksOutOfRange", R"({"lives": {"lastUseTicks": 18446744073709551615}})",
                                "lives.lastUseTicks is out of range"},
                      BadRecord{"FloatOverflow", R"({"trackVolumeInPercent": 1e300})", "out of range"},
                      BadRecord{"NaNLiteral", R"({"trackVolumeInPercent": NaN})", "parse error"},
                      BadRecord{"HugeNumber", R"({"trackVolumeInPercent": 1e400})", "parse error"},
                      BadRecord{"NestedWrong", R"({"lives": [1, 2]})", "lives must be an object"},
                      BadRecord{"ListEntryWrong", R"({"chests": [{"chest": 1, "progress": true}]})",
                                "chests[0].progress"},
                      BadRecord{"BadDate", R"({"installTime": "yesterday"})", "installTime is not a date"},
                      BadRecord{"BadDecimal", R"({"purchases": {"products": [{"localizedPrice": "1e5"}]}})",
                                "localizedPrice"},
                      BadRecord{"TooDeep", "{\"x\": " + Nested(100000) + "}", "nesting deeper than 64"},
                      BadRecord{"MillionEntries", LongList(1'000'000), "is too long"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Random damage to a good record: the parser answers a record or an error, never anything worse.
TEST(StoredDataJsonTest, DamagedRecordsNeverCrashTheParser) {
    const std::string good = Text(FullRecord());
    const std::string alphabet = "{}[]\",:0123456789.-eE truefalsnul\\";
    engine::RandomStream random(99);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text = good;
        const int edits = random.Range(1, 8);
        for (int e = 0; e < edits; ++e) {
            const int at = random.Range(0, static_cast<int>(text.size()));
            const char c = alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
            switch (random.Range(0, 3)) {
                case 0:
                    text[static_cast<size_t>(at)] = c;
                    break;
                case 1:
                    text.insert(static_cast<size_t>(at), 1, c);
                    break;
                default:
                    text.erase(static_cast<size_t>(at), 1);
                    break;
            }
        }
        std::string error;
        auto parsed = StoredDataJson::Parse(text, error);
        if (parsed) {
            ++accepted;
            // Whatever loads saves again and loads to the same record.
            auto again = StoredDataJson::Parse(Text(*parsed), error);
            ASSERT_TRUE(again) << error;
            EXPECT_EQ(Text(*again), Text(*parsed));
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace game
