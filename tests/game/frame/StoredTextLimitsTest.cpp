/*
 * Checks that stored texts are limited in characters, and that the two ways in treat an overlong
 * text differently. StoredDataJson::Parse, which reads a saved record, cuts the text and adds a
 * line to the fault list, while StoredDataJson::Apply fails with an error. The parameterised test
 * runs once for each LimitedText, which pairs the JSON pointer used to write a text into a record
 * with a reader that fetches it back from StoredData.
 */
#include "game/frame/StoredDataJson.h"
#include "game/frame/StoredTextLimits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

struct LimitedText {
    const char* pointer;  // where the text stands in the record
    std::size_t limit;
    std::string (*read)(const StoredData& d);

    // GoogleTest finds this by argument-dependent lookup and prints the pointer for a failing case
    // instead of the struct's bytes.
    friend void PrintTo(const LimitedText& text, std::ostream* out) { *out << text.pointer; }
};

nlohmann::json RecordWithText(const LimitedText& text, const std::string& value) {
    nlohmann::json record = nlohmann::json::parse(
        R"({"completeLevelsCount":12,"purchases":{"products":[{"bought":true,"type":2}]}})");
    // Indexing by pointer adds a last member that is absent, so the top-level texts need no entry
    // in the base record.
    record[nlohmann::json::json_pointer(text.pointer)] = value;
    return record;
}

std::string Letters(std::size_t count, const std::string& letter) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += letter;
    }
    return text;
}

class StoredTextLimitTest : public ::testing::TestWithParam<LimitedText> {};

// A text at its limit loads whole; one character more is cut to the limit, between characters, with a
// line naming the field, and the rest of the record loads.
TEST_P(StoredTextLimitTest, ALongerTextIsCutToItsLimitAtLoadWithALine) {
    const LimitedText& text = GetParam();
    const std::string pointer = text.pointer;
    // Limits are looked up by bare field name: /purchases/products/0/currencyCode is asked for as
    // currencyCode.
    EXPECT_EQ(StoredTextLimits::For(pointer.substr(pointer.rfind('/') + 1)), text.limit);
    // These take one, two and four bytes in UTF-8, so a limit counted in bytes or a cut inside a
    // character fails the comparison.
    for (const std::string letter : {"a", "\xC3\xA9", "\xF0\x9F\x8E\xB2"}) {
        std::string error;
        std::vector<std::string> faults;
        auto atLimit =
            StoredDataJson::Parse(RecordWithText(text, Letters(text.limit, letter)).dump(), error, &faults);
        ASSERT_TRUE(atLimit) << error;
        EXPECT_EQ(text.read(*atLimit), Letters(text.limit, letter));
        EXPECT_TRUE(faults.empty()) << faults.front();

        auto longer = StoredDataJson::Parse(RecordWithText(text, Letters(10 * text.limit + 1, letter)).dump(),
                                            error, &faults);
        ASSERT_TRUE(longer) << error;
        EXPECT_EQ(text.read(*longer), Letters(text.limit, letter));
        EXPECT_EQ(longer->completeLevelsCount, 12);
        // Both parses share this list, which was empty after the first, so the one line belongs to
        // the longer text. A limit of 8 gives 81 characters in the message.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(fmt::format("has {} characters, more than its limit of {}",
                                             10 * text.limit + 1, text.limit)),
                  std::string::npos)
            << faults[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredTextLimitTest,
    ::testing::Values(
        LimitedText{"/playerName", 32, [](const StoredData& d) { return d.playerName; }},
        LimitedText{"/playerCountryCode", 8, [](const StoredData& d) { return d.playerCountryCode; }},
        LimitedText{"/currentBundleVersion", 64, [](const StoredData& d) { return d.currentBundleVersion; }},
        LimitedText{"/purchases/products/0/currencyCode", 8,
                    [](const StoredData& d) { return d.purchases.products->at(0).currencyCode; }},
        LimitedText{"/purchases/products/0/localizedPriceString", 32,
                    [](const StoredData& d) { return d.purchases.products->at(0).localizedPriceString; }}),
    [](const auto& testCase) {
        // GoogleTest rejects slashes in a case name, and the last part is unique among these
        // cases.
        std::string name = testCase.param.pointer;
        return name.substr(name.rfind('/') + 1);
    });

// Authored starting values are data: a text over its limit is an error naming the field.
TEST(StoredTextLimitsTest, AnAuthoredTextOverItsLimitIsRefused) {
    StoredData d;
    std::string error;
    EXPECT_FALSE(StoredDataJson::Apply({{"playerName", std::string(33, 'a')}}, d, error));
    EXPECT_EQ(error, "playerName is longer than its limit of 32 characters");
    EXPECT_TRUE(d.playerName.empty());
}

}  // namespace
}  // namespace game
