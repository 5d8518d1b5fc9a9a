/*
 * Pins down which texts engine::JsonText accepts, which it refuses, and what its error string then
 * says. Parse is strict and yields nothing past the depth or size limit, while
 * ParseKeepingWhatItCan puts a discarded value where nesting goes too deep and collects notes on
 * repeated keys. The nesting helpers build texts whose bracket offsets can be worked out by hand,
 * so the tests can demand exact messages. Two parameterized suites run lists of good and bad
 * texts.
 */
#include "engine/store/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

std::string NestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// One level opens with the five bytes {"k":, so the brace of level n, counted from 1, sits at
// offset 5 * (n - 1), the 65th at 320. The innermost 0 adds no level.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "{\"k\":";
    }
    return text + "0" + std::string(depth, '}');
}

// The builder must give the very document nlohmann's own parser gives.
class JsonTextSameAsNlohmannTest : public ::testing::TestWithParam<const char*> {};

TEST_P(JsonTextSameAsNlohmannTest, BuildsTheSameDocument) {
    std::string error = "stale";
    auto parsed = JsonText::Parse(GetParam(), error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(*parsed, json::parse(GetParam()));
    // nlohmann's == finds 1 and 1.0 equal, so the dumped text is compared too: it shows a number
    // stored as another type.
    EXPECT_EQ(parsed->dump(), json::parse(GetParam()).dump());
    EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonTextSameAsNlohmannTest,
    ::testing::Values("null", "true", "-0", "42", "\"\"", "\"caf\\u00e9 \\ud83c\\udfb2\"", "[]", "{}",
                      "[[], {}, [{}], {\"a\": []}]",
                      " {\"seq\": 7, \"payload\": \"x\", \"nested\": {\"list\": [1, 2.5, "
                      "-3, true, false, null, \"s\"]}} ",
                      "{\"a\": 1, \"a\": 2}", "[1, [2, [3, [4]]], 5]",
                      "{\"b\": {\"c\": {}}, \"a\": [[[]]], \"z\": 0}"));

TEST(JsonTextTest, DeeplyNestedTextIsRefusedWhereItPassesTheCap) {
    std::string error;
    // These texts take 2,000,000 and 6,000,001 bytes, both under the 16 MiB default, so it is
    // depth that refuses them. The refusal has to come at the 65th opening bracket: code that
    // recursed a million levels deep would exhaust the stack.
    EXPECT_EQ(JsonText::Parse(NestedArrays(1'000'000), error), std::nullopt);
    EXPECT_EQ(error, "nesting deeper than 64 at offset 64");
    EXPECT_EQ(JsonText::Parse(NestedObjects(1'000'000), error), std::nullopt);
    EXPECT_EQ(error, "nesting deeper than 64 at offset 320");
    // Unclosed, as a hostile text would be: refused for depth before the missing end is noticed.
    EXPECT_EQ(JsonText::Parse(std::string(1'000'000, '['), error), std::nullopt);
    EXPECT_EQ(error, "nesting deeper than 64 at offset 64");
}

TEST(JsonTextTest, DepthCapIsInclusive) {
    std::string error;
    EXPECT_TRUE(JsonText::Parse(NestedArrays(64), error).has_value()) << error;
    EXPECT_TRUE(JsonText::Parse(NestedObjects(64), error).has_value()) << error;
    EXPECT_EQ(JsonText::Parse(NestedArrays(65), error), std::nullopt);
    EXPECT_EQ(error, "nesting deeper than 64 at offset 64");
    EXPECT_EQ(JsonText::Parse(NestedObjects(65), error), std::nullopt);

    // The last argument replaces the default cap of 64. With 0 a bare value still passes, since
    // only arrays and objects count as levels, but even an empty array is too much.
    EXPECT_TRUE(JsonText::Parse("[[1]]", error, 2).has_value()) << error;
    EXPECT_EQ(JsonText::Parse("[[[1]]]", error, 2), std::nullopt);
    EXPECT_TRUE(JsonText::Parse("7", error, 0).has_value()) << error;
    EXPECT_EQ(JsonText::Parse("[]", error, 0), std::nullopt);
}

// A stored record keeps what it can: what lies past the cap is never built but read as a discarded
// value in its place, and the rest of the document is the document nlohmann gives.
TEST(JsonTextTest, ARecordsTooDeepValueIsDiscardedInItsPlace) {
    std::string error;
    std::vector<std::string> notes;
    // The root object is level 1, so the arrays under deep and list both start at level 2. The 100
    // nested objects therefore start at level 3, and 62 of them fit before the cap.
    const std::string text = R"({"a": 1, "deep": )" + NestedArrays(1'000'000) + R"(, "list": [2, )" +
                             NestedObjects(100) + R"(, 3], "z": true})";
    auto parsed = JsonText::ParseKeepingWhatItCan(text, error, notes);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(parsed->at("a"), 1);
    EXPECT_EQ(parsed->at("z"), true);
    // The 64th level holds the discarded value where the 65th array opened.
    const json* inner = &parsed->at("deep");
    // Begins at 2 because inner already stands on the second level; 62 steps bring it to level 64.
    for (int depth = 2; depth < 64; ++depth) {
        ASSERT_TRUE(inner->is_array() && inner->size() == 1) << depth;
        inner = &inner->at(0);
    }
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_TRUE(inner->at(0).is_discarded());
    EXPECT_EQ(parsed->at("list").size(), 3u);
    EXPECT_EQ(parsed->at("list").at(2), 3);

    EXPECT_FALSE(JsonText::ParseKeepingWhatItCan(R"({"a": [1, 2)", error, notes)) << "damage still refuses";
    // dump writes a discarded value as a word in angle brackets, which is not JSON, so this output
    // could not be parsed again.
    EXPECT_EQ(JsonText::ParseKeepingWhatItCan(R"([[[1]]])", error, notes, 2)->dump(), "[[<discarded>]]");
}

TEST(JsonTextTest, ARecordsKeyGivenTwiceKeepsTheLastValueWithANoteNamingItsPath) {
    std::string error;
    std::vector<std::string> notes;
    auto parsed = JsonText::ParseKeepingWhatItCan(
        R"({"coins": 1, "lives": {"n": 2, "n": 3}, "chests": [{}, {"p": 1, "p": 2}], "coins": 4})", error,
        notes);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->at("coins"), 4);
    EXPECT_EQ(parsed->at("lives").at("n"), 3);
    // Notes come in the order in which the second values are met, so coins, first in the text, is
    // reported last. Array places count from 0: the empty object before the chest with p makes its
    // index 1.
    EXPECT_EQ(notes, (std::vector<std::string>{"lives.n is given twice; the last one is read",
                                               "chests[1].p is given twice; the last one is read",
                                               "coins is given twice; the last one is read"}));
}

TEST(JsonTextTest, DepthIsCountedAcrossSiblingsNotSummed) {
    // The outer array adds one level to each 63-level sibling, which reaches exactly 64. A counter
    // that did not go down at closing brackets would pass the cap in the second sibling.
    std::string wide = "[" + NestedArrays(63);
    for (int i = 0; i < 100; ++i) {
        wide += "," + NestedArrays(63);
    }
    wide += "]";
    std::string error;
    EXPECT_TRUE(JsonText::Parse(wide, error).has_value()) << error;
}

TEST(JsonTextTest, OffsetOfTheTooDeepBracketSkipsBracketsInsideStrings) {
    // With a cap of 2, the array holding 0, at offset 18, is the first to go too deep. Counting
    // the brackets inside the first string, or taking its escaped quote for its end, would stop at
    // offset 5.
    std::string text = R"(["\"[[{", {"k]}": [0]}])";
    std::string error;
    EXPECT_EQ(JsonText::Parse(text, error, 2), std::nullopt);
    EXPECT_EQ(error, "nesting deeper than 2 at offset " + std::to_string(text.find("[0")));
}

TEST(JsonTextTest, TextLongerThanTheLimitIsRefusedBeforeParsing) {
    std::string error;
    // The quotes count towards the limit, which is itself allowed: eight digits make 10 bytes and
    // pass, nine make 11.
    EXPECT_TRUE(JsonText::Parse("\"12345678\"", error, 64, 10).has_value()) << error;
    EXPECT_EQ(JsonText::Parse("\"123456789\"", error, 64, 10), std::nullopt);
    EXPECT_EQ(error, "text of 11 bytes is larger than the limit of 10 bytes");

    // Exactly 16 MiB reaches the parser, which stops at its first byte; one byte more does not.
    std::string big = "]" + std::string(JsonText::kDefaultMaxBytes - 1, ' ');
    EXPECT_EQ(JsonText::Parse(big, error), std::nullopt);
    EXPECT_EQ(error.rfind("parse error at byte 1: ", 0), 0u) << error;
    big += "x";
    EXPECT_EQ(JsonText::Parse(big, error), std::nullopt);
    EXPECT_EQ(error, "text of 16777217 bytes is larger than the limit of 16777216 bytes");
}

struct BadText {
    const char* name;
    // A std::string and not a pointer, so that a text can carry a NUL byte in its middle.
    std::string text;
    const char* said;

    friend void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.name; }
};

class JsonTextBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonTextBadTextTest, IsRefusedWithWhereAndWhy) {
    std::string error;
    EXPECT_EQ(JsonText::Parse(GetParam().text, error), std::nullopt);
    EXPECT_EQ(error.rfind("parse error at byte ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

// The NUL cases pass an explicit length of 7, since a string built from the pointer alone would
// end at the NUL, and {} would then be a valid document. The names become test names, so they must
// be unique.
INSTANTIATE_TEST_SUITE_P(Texts, JsonTextBadTextTest,
                         ::testing::Values(BadText{"Empty", "", "unexpected end of input"},
                                           BadText{"OnlySpaces", "  \n ", "unexpected end of input"},
                                           BadText{"NaN", "NaN", "invalid literal"},
                                           BadText{"NaNInArray", "[1, NaN]", "invalid literal"},
                                           BadText{"Infinity", "Infinity", "invalid literal"},
                                           BadText{"MinusInfinity", "{\"a\": -Infinity}", "invalid number"},
                                           BadText{"Overflow", "1e400", "number overflow"},
                                           BadText{"NegativeOverflow", "[-1e400]", "number overflow"},
                                           BadText{"TrailingComma", "[1, 2,]", "syntax error"},
                                           BadText{"TwoValues", "{} {}", "expected end of input"},
                                           BadText{"Comment", "// note\n1", "invalid literal"},
                                           BadText{"SingleQuotes", "{'a': 1}", "invalid literal"},
                                           BadText{"BadEscape", "\"\\x\"", "invalid string"},
                                           BadText{"BadUtf8", "\"\xff\"", "invalid string"},
                                           BadText{"ControlCharInString", "\"a\nb\"", "invalid string"},
                                           BadText{"Unclosed", "{\"a\": [1, 2", "unexpected end of input"},
                                           BadText{"NulInside", std::string("[1,\0 2]", 7), "NUL byte"},
                                           BadText{"NulAfterValue", std::string("{}\0[junk", 7), "NUL byte"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JsonTextTest, ErrorSaysTheByteWhereParsingStopped) {
    std::string error;
    EXPECT_EQ(JsonText::Parse("[1, 2, x]", error), std::nullopt);
    // Parse errors count bytes from 1, so the x at index 7 is byte 8, whereas the offsets in depth
    // errors count from 0.
    EXPECT_EQ(error.rfind("parse error at byte 8: ", 0), 0u) << error;
}

TEST(JsonTextTest, ErrorQuotesOnlyTheStartOfALongBadToken) {
    std::string error;
    EXPECT_EQ(JsonText::Parse("[\"" + std::string(100'000, 'x'), error), std::nullopt);
    EXPECT_NE(error.find("missing closing quote"), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 300u);
}

TEST(JsonTextTest, BigNumbersKeepTheirValueOrTheNearestDouble) {
    std::string error;
    // The first two are the largest unsigned and the smallest signed 64-bit integers and must stay
    // exact. The third, 2^64, no longer fits an integer and becomes a double, as does the 30-digit
    // number.
    auto doc = JsonText::Parse(
        "[18446744073709551615, -9223372036854775808, 18446744073709551616, 1e308, "
        "123456789012345678901234567890]",
        error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_TRUE((*doc)[0].is_number_unsigned());
    EXPECT_EQ((*doc)[0].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE((*doc)[1].is_number_integer());
    EXPECT_EQ((*doc)[1].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE((*doc)[2].is_number_float());
    EXPECT_DOUBLE_EQ((*doc)[2].get<double>(), 18446744073709551616.0);
    EXPECT_DOUBLE_EQ((*doc)[3].get<double>(), 1e308);
    EXPECT_DOUBLE_EQ((*doc)[4].get<double>(), 1.2345678901234568e29);
}

}  // namespace
}  // namespace engine
