/*
 * Checks how the player's record is turned into JSON text and back, and how much of a damaged text
 * survives. Text broken as a whole gives no record, only an error. A single bad value costs that
 * field its value, is listed in the faults, and leaves the rest to load. Apply is stricter: one
 * bad value and the target stays as it was. FullRecord supplies the sound record that the
 * round-trip, bad-field and random-damage tests start from, and records are mostly compared
 * through their serialized text.
 */
#include "game/frame/StoredDataJson.h"

#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// The bad-field cases point into this record by index, as in /chests/1, /itemPairsToGenerate/1,
// /itemsGroupsIdsAtPlaces/2 and /purchases/products/0, so its lists must keep at least that many
// entries. A field under test also needs a value other than its default, or a reset could not be
// seen: coins is 1234 and falls to 0.
StoredData FullRecord() {
    StoredData d;
    d.prevBundleVersion = "0.9.0";
    d.currentBundleVersion = "1.0.0";
    d.dataVersion = 2.1f;
    d.completeLevelsCount = 12;
    d.sessionsCount = 40;
    // Seven decimals of a second, so a reader that cuts to milliseconds would fail the round trip.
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
    // The final 1 matters: at this size neighbouring doubles are 128 apart, so a detour through a
    // double would turn ...001 into ...000.
    d.purchases.freeHintTakenTicks = 638000000000000001LL;
    d.rateUs = {true, 8, false};
    // Quotes and a letter outside ASCII make the name depend on correct escaping and encoding.
    d.playerName = "Ana \"the quick\" Lúcia";
    d.playerCountryCode = "PT";
    d.trackVolumeInPercent = 55.5f;
    d.soundsVolumeInPercent = 100.0f;
    return d;
}

// Comparing texts compares every field that Serialize writes, without needing an equality operator
// on the record.
std::string Text(const StoredData& d) {
    return StoredDataJson::Serialize(d);
}

TEST(StoredDataJsonTest, EveryFieldRoundTripsAndKeysKeepDeclarationOrder) {
    const StoredData original = FullRecord();
    const std::string text = Text(original);
    std::string error;
    auto loaded = StoredDataJson::Parse(text, error);
    ASSERT_TRUE(loaded) << error;
    // Equal texts alone would miss a value that is lost the same way on both writes, so the lines
    // below also compare some fields directly.
    EXPECT_EQ(Text(*loaded), text);
    EXPECT_EQ(loaded->installTime, original.installTime);
    EXPECT_EQ(loaded->purchases.products->at(0).localizedPrice.Text(), "0.99");
    EXPECT_EQ(loaded->lives.lastUseTicks, original.lives.lastUseTicks);
    EXPECT_FLOAT_EQ(loaded->dataVersion, 2.1f);
    // Widened to a double, 2.1f would print as 2.0999999046325684. The comma in the search makes
    // sure the number ends after 2.1.
    EXPECT_NE(text.find("\"dataVersion\":2.1,"), std::string::npos) << "floats in their short form";
    const auto first = text.find("\"prevBundleVersion\"");
    const auto middle = text.find("\"itemPairsToGenerate\"");
    const auto last = text.find("\"soundsVolumeInPercent\"");
    // Three keys sample the order: the first one set in FullRecord, one from the middle and the
    // last.
    EXPECT_TRUE(first < middle && middle < last);
}

TEST(StoredDataJsonTest, MissingKeysKeepDefaultsUnknownKeysAreIgnoredAndEveryListExists) {
    std::string error;
    auto loaded = StoredDataJson::Parse(R"({"coins": 5, "someFutureField": {"x": [1, 2]}})", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->coins, 5);
    EXPECT_FALSE(loaded->additionalPlaceOpened);
    // The lists are held through pointers, which must be set even when their keys are missing.
    // This has to be an ASSERT, because the next line dereferences one of them.
    ASSERT_TRUE(loaded->itemPairsToGenerate && loaded->itemsGroupsIdsAtPlaces && loaded->purchases.products);
    EXPECT_TRUE(loaded->itemPairsToGenerate->empty());
    EXPECT_TRUE(loaded->chests.empty());
    EXPECT_EQ(loaded->lives.livesCount, 0);
}

TEST(StoredDataJsonTest, SavingTwiceWritesTheSameText) {
    const StoredData d = FullRecord();
    EXPECT_EQ(Text(d), Text(d));
}

// Damage to the text as a whole: nothing of it can be trusted, so nothing of it loads.
struct BadRecord {
    const char* name;
    std::string text;
    // Text expected somewhere within the error, not necessarily at its start.
    const char* reason;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(BadRecordTest, IsRejectedWhole) {
    std::string error;
    EXPECT_FALSE(StoredDataJson::Parse(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Nested(2) gives [[]]: valid JSON whose only peculiarity is its depth.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// LongList(3) gives {"coins":5,"itemsGroupsIdsAtPlaces":[1,1,1]}. The coins in front show whether
// a field beside the long list still loads.
std::string LongList(size_t n) {
    std::string s = R"({"coins":5,"itemsGroupsIdsAtPlaces":[)";
    for (size_t i = 0; i < n; ++i) {
        s += i ? ",1" : "1";
    }
    return s + "]}";
}

// The number 1e400 is beyond the largest double, about 1.8e308, so parsing itself fails and the
// whole record goes. Compare 1e300 in the bad-field cases, which parses and costs only its own
// field.
INSTANTIATE_TEST_SUITE_P(
    Store, BadRecordTest,
    ::testing::Values(BadRecord{"NotJson", "{\"coins\": 5", "parse error"},
                      BadRecord{"NotAnObject", "[1, 2, 3]", "must be a JSON object"},
                      BadRecord{"NaNLiteral", R"({"trackVolumeInPercent": NaN})", "parse error"},
                      BadRecord{"HugeNumber", R"({"trackVolumeInPercent": 1e400})", "parse error"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A value nested too deep, a list too long or a key given twice is one field's fault: the rest of the
// record loads. The deep value is never built (a hundred thousand levels would overflow the stack).
struct DeepOrLong {
    const char* name;
    std::string text;
    const char* fault;
    std::function<void(const StoredData&)> check;
    // GoogleTest finds this function through the argument's type and prints only the case name,
    // instead of falling back to the raw bytes of the struct.
    friend void PrintTo(const DeepOrLong& c, std::ostream* os) { *os << c.name; }
};

class DeepOrLongTest : public ::testing::TestWithParam<DeepOrLong> {};

TEST_P(DeepOrLongTest, IsOneBadFieldAndTheRestLoads) {
    const DeepOrLong& c = GetParam();
    std::string error;
    std::vector<std::string> faults;
    auto loaded = StoredDataJson::Parse(c.text, error, &faults);
    ASSERT_TRUE(loaded) << error;
    ASSERT_FALSE(faults.empty());
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. Only the first fault is compared; more may follow it.
    EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << faults.front();
    EXPECT_EQ(loaded->hints, 4) << "the field beside it loads";
    c.check(*loaded);
}

// The long list's text loses its opening brace through substr(1), so its keys join the object that
// begins with hints. A list over the limit comes back empty, not cut to 100000 entries, while a
// list with one entry too deep loses just that entry.
INSTANTIATE_TEST_SUITE_P(
    Store, DeepOrLongTest,
    ::testing::Values(
        DeepOrLong{"DeepValue", R"({"hints":4,"coins":)" + Nested(100000) + "}", "coins must be an integer",
                   [](const StoredData& d) { EXPECT_EQ(d.coins, 0); }},
        DeepOrLong{"DeepInsideAListEntry",
                   R"({"hints":4,"chests":[{"chest":1,"progress":2},)" + Nested(70) + "]}",
                   "chests[1] must be an object",
                   [](const StoredData& d) {
                       EXPECT_EQ(d.chests, (std::vector<ChestLocalData>{{EnumChest::Stars, 2}}));
                   }},
        DeepOrLong{"MillionEntries", R"({"hints":4,)" + LongList(1'000'000).substr(1),
                   "itemsGroupsIdsAtPlaces is longer than 100000 entries",
                   [](const StoredData& d) {
                       EXPECT_EQ(d.coins, 5);
                       EXPECT_TRUE(d.itemsGroupsIdsAtPlaces->empty());
                   }},
        DeepOrLong{"KeyGivenTwice",
                   R"({"hints":4,"lives":{"livesCount":2,"livesCount":3},"coins":1,"coins":9})",
                   "lives.livesCount is given twice; the last one is read",
                   [](const StoredData& d) {
                       // Both repeated keys take their last value; the fault for lives comes first
                       // in the list.
                       EXPECT_EQ(d.lives.livesCount, 3);
                       EXPECT_EQ(d.coins, 9);
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StoredDataJsonTest, AnIgnoredKeyNestedDeepIsIgnored) {
    std::string error;
    std::vector<std::string> faults;
    auto loaded =
        StoredDataJson::Parse(R"({"coins":5,"someFutureField":)" + Nested(100000) + "}", error, &faults);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->coins, 5);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// One bad value in a good record: that field takes its default, every other field loads.
struct BadField {
    const char* name;
    const char* pointer;  // where the bad value goes, as a JSON pointer
    nlohmann::json value;
    const char* fault;                       // the start of the logged fault: the field's path
    // Applied to a fresh FullRecord to build the expected result, so it must make exactly the
    // changes the damage causes.
    std::function<void(StoredData&)> reset;  // what the loaded record then differs in
};

class BadFieldTest : public ::testing::TestWithParam<BadField> {};

TEST_P(BadFieldTest, TakesItsDefaultAloneAndTheRestLoads) {
    const BadField& c = GetParam();
    auto json = nlohmann::json::parse(Text(FullRecord()));
    // Replaces one value in a sound document, so whatever differs after loading comes from that
    // value.
    json[nlohmann::json::json_pointer(c.pointer)] = c.value;
    std::string error;
    std::vector<std::string> faults;
    auto loaded = StoredDataJson::Parse(json.dump(), error, &faults);
    ASSERT_TRUE(loaded) << error;
    StoredData expected = FullRecord();
    c.reset(expected);
    // The whole text is compared, so a fault that spilled into a neighbouring field would show up
    // here.
    EXPECT_EQ(Text(*loaded), Text(expected));
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().rfind(c.fault, 0), 0u) << faults.front();
}

// The numbers sit just past a type's limits or well beyond them: 4294967296 is 2^32 and would wrap
// to 0 in 32 bits, which looks like the default, so the fault text is what tells the two apart.
// 18446744073709551615 is 2^64-1, too big for signed 64-bit ticks, and 1e300 fits a double but not
// a float. In lists, a bad field keeps its entry, an entry that is no object is removed, and a
// value that is no list leaves the list empty.
INSTANTIATE_TEST_SUITE_P(
    Store, BadFieldTest,
    ::testing::Values(
        BadField{"WrongType", "/coins", "many", "coins must be an integer",
                 [](StoredData& d) { d.coins = 0; }},
        BadField{"FractionForInt", "/coins", 1.5, "coins must be an integer",
                 [](StoredData& d) { d.coins = 0; }},
        BadField{"IntOutOfRange", "/coins", 4294967296LL, "coins is out of range",
                 [](StoredData& d) { d.coins = 0; }},
        BadField{"FloatForIntOutOfRange", "/completeLevelsCount", 3e9, "completeLevelsCount is out of range",
                 [](StoredData& d) { d.completeLevelsCount = 0; }},
        BadField{"TicksOutOfRange", "/lives/lastUseTicks", 18446744073709551615ULL,
                 "lives.lastUseTicks is out of range", [](StoredData& d) { d.lives.lastUseTicks = 0; }},
        BadField{"FloatOverflow", "/trackVolumeInPercent", 1e300, "trackVolumeInPercent is out of range",
                 [](StoredData& d) { d.trackVolumeInPercent = 0.0f; }},
        BadField{"TextForBool", "/isVibrationsDisabled", "yes", "isVibrationsDisabled must be true or false",
                 [](StoredData& d) { d.isVibrationsDisabled = false; }},
        BadField{"NumberForText", "/playerName", 5, "playerName must be a text",
                 [](StoredData& d) { d.playerName.clear(); }},
        BadField{"NestedWrong", "/lives", nlohmann::json::array({1, 2}), "lives must be an object",
                 [](StoredData& d) { d.lives = {}; }},
        BadField{"NestedFieldWrong", "/rateUs/lastRatedLevel", "8",
                 "rateUs.lastRatedLevel must be an integer",
                 [](StoredData& d) { d.rateUs.lastRatedLevel = 0; }},
        BadField{"ListEntryFieldWrong", "/chests/0/progress", true, "chests[0].progress must be an integer",
                 [](StoredData& d) { d.chests[0].progress = 0; }},
        BadField{"ListEntryNotAnObject", "/chests/0", 5, "chests[0] must be an object",
                 [](StoredData& d) { d.chests.erase(d.chests.begin()); }},
        BadField{"EnumerationOutOfRange", "/chests/1/chest", 7, "chests[1].chest is not one of its values",
                 [](StoredData& d) { d.chests[1].chest = EnumChest::None; }},
        BadField{"BadDate", "/installTime", "yesterday", "installTime is not a date",
                 [](StoredData& d) { d.installTime = {}; }},
        BadField{"BadDecimal", "/purchases/products/0/localizedPrice", "1e5",
                 "purchases.products[0].localizedPrice is not a decimal number",
                 [](StoredData& d) { d.purchases.products->at(0).localizedPrice = {}; }},
        BadField{"ProductListNotAList", "/purchases/products", "none", "purchases.products must be a list",
                 [](StoredData& d) { d.purchases.products->clear(); }},
        // The unfinished level's groups and tray refer to each other: either one damaged discards both.
        BadField{"LevelGroupFieldWrong", "/itemPairsToGenerate/1/groupId", "1",
                 "itemPairsToGenerate[1].groupId must be an integer",
                 [](StoredData& d) {
                     d.itemPairsToGenerate->clear();
                     d.itemsGroupsIdsAtPlaces->clear();
                 }},
        BadField{"LevelTrayEntryWrong", "/itemsGroupsIdsAtPlaces/2", nullptr,
                 "itemsGroupsIdsAtPlaces[2] must be an integer",
                 [](StoredData& d) {
                     // One bad tray entry is not simply dropped, as a bad chest entry is: the
                     // whole tray goes, and the groups with it.
                     d.itemPairsToGenerate->clear();
                     d.itemsGroupsIdsAtPlaces->clear();
                 }},
        BadField{"LevelGroupsNotAList", "/itemPairsToGenerate", nlohmann::json::object(),
                 "itemPairsToGenerate must be a list",
                 [](StoredData& d) {
                     // An empty object is not taken for an empty list; it is damage like any other
                     // wrong type.
                     d.itemPairsToGenerate->clear();
                     d.itemsGroupsIdsAtPlaces->clear();
                 }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StoredDataJsonTest, AnIntegerWrittenAsAFloatIsAnInteger) {
    std::string error;
    std::vector<std::string> faults;
    // A number with a decimal point or an exponent counts as an integer when it has no fraction;
    // 1.5 in the bad-field cases does not.
    auto loaded = StoredDataJson::Parse(
        R"({"coins":3.0,"hints":-2.0,"lives":{"lastUseTicks":6.38e17,"livesCount":5e0},"chests":[{"chest":2.0}]})",
        error, &faults);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(loaded->coins, 3);
    EXPECT_EQ(loaded->hints, -2);
    // 6.38e17 is a multiple of 128, the spacing of doubles at this size, so it converts without
    // rounding.
    EXPECT_EQ(loaded->lives.lastUseTicks, 638000000000000000LL);
    EXPECT_EQ(loaded->lives.livesCount, 5);
    EXPECT_EQ(loaded->chests.at(0).chest, EnumChest::Levels);
    // The search covers the whole text, so no other value in this record may print as 3.0.
    EXPECT_EQ(Text(*loaded).find("3.0"), std::string::npos) << "saved back as an integer";
}

// Authored starting values are data: the first bad value is an error naming it, and nothing applies.
TEST(StoredDataJsonTest, AuthoredValuesAreReadStrictly) {
    StoredData d;
    // Set to 7 so that an untouched value differs from the default of 0.
    d.coins = 7;
    std::string error;
    EXPECT_FALSE(StoredDataJson::Apply(nlohmann::json::parse(R"({"hints":4,"coins":"many"})"), d, error));
    EXPECT_NE(error.find("coins must be an integer"), std::string::npos) << error;
    EXPECT_EQ(d.coins, 7);
    // The hints value is sound and still not applied, so a refusal leaves no half-changed record.
    EXPECT_EQ(d.hints, 0);
}

// Random damage to a good record: the parser answers a record or an error, never anything worse.
TEST(StoredDataJsonTest, DamagedRecordsNeverCrashTheParser) {
    const std::string good = Text(FullRecord());
    const std::string alphabet = "{}[]\",:0123456789.-eE truefalsnul\\";
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    engine::RandomStream random(99);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text = good;
        const int edits = random.Range(1, 8);
        for (int e = 0; e < edits; ++e) {
            // The result is used directly as an index, which relies on Range leaving out its upper
            // bound.
            const int at = random.Range(0, static_cast<int>(text.size()));
            const char c = alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))];
            // Three kinds of damage: overwrite a character, insert one, or erase one.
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
        // Declared inside the loop so that it starts empty each round; otherwise an old message
        // could satisfy the check on a refused text.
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
    // Guards the test itself: if each damaged text were refused, the save-and-load check above
    // would never have run.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace game
