/*
 * Checks how byte strings are turned into well-formed UTF-8, cut to a number of characters and
 * written to the log. A table of named texts pairs raw bytes with their repaired form, and the
 * parameterised test checks Valid and IsValid against each other on it.
 */
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace engine {
namespace {

const std::string kFffd(Utf8::kReplacement);

struct Text {
    const char* name;
    std::string bytes;
    std::string valid;  // what Valid makes of it

    friend void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }
};

class Utf8Test : public ::testing::TestWithParam<Text> {};

// One U+FFFD for each maximal start of a character, as Unicode and the WHATWG decoder do.
TEST_P(Utf8Test, IllFormedPartsBecomeOneReplacementEachAndTheRestIsKept) {
    const Text& text = GetParam();
    EXPECT_EQ(Utf8::Valid(text.bytes), text.valid);
    // A text counts as valid exactly when the repair leaves it unchanged.
    EXPECT_EQ(Utf8::IsValid(text.bytes), text.bytes == text.valid);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Valid(text.bytes)));
}

// The split literal in LoneByte keeps b from being read as part of the hex escape, and the
// explicit length 3 keeps the NUL inside the string. F0 9F 8E is a good start cut short and gives
// one replacement; in E0 80 AF the 80 cannot follow E0, so the three bytes give three.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(
        Text{"Ascii", "Ana \"the quick\"", "Ana \"the quick\""},
        Text{"EveryLength", "L\xC3\xBA\xE2\x82\xAC\xF0\x9F\x8E\xB2", "L\xC3\xBA\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
        Text{"LoneByte",
             "a\xFF"
             "b",
             "a" + kFffd + "b"},
        Text{"LoneContinuation", "\x80", kFffd}, Text{"CutAtTheEnd", "a\xF0\x9F\x8E", "a" + kFffd},
        Text{"CutBeforeAnother", "\xE2\x82x", kFffd + "x"}, Text{"Overlong", "\xC0\xAF", kFffd + kFffd},
        Text{"OverlongThreeBytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        Text{"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        Text{"PastTheLastCodePoint", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        Text{"NulIsACharacter", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Utf8PrefixTest, CutsBetweenCharactersNeverInsideOne) {
    // Nine bytes but four characters: Prefix(text, 3) returns eight bytes, and a count past the
    // end returns the whole text.
    const std::string text = "\xC3\xA9\xC3\xA9\xF0\x9F\x8E\xB2x";  // é é 🎲 x
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Prefix(text, 0), "");
    EXPECT_EQ(Utf8::Prefix(text, 1), "\xC3\xA9");
    EXPECT_EQ(Utf8::Prefix(text, 3), "\xC3\xA9\xC3\xA9\xF0\x9F\x8E\xB2");
    EXPECT_EQ(Utf8::Prefix(text, 4), text);
    EXPECT_EQ(Utf8::Prefix(text, 99), text);
}

// A log line quotes outside text; whatever it quotes, the line (and the dump that carries it) is UTF-8.
TEST(Utf8LogTest, TheLogWritesBytesThatAreNotUtf8AsReplacements) {
    LogCapture log;
    Log::Warning("the record says '{}'", "Ana\xFF\xFE");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "the record says 'Ana" + kFffd + kFffd + "'");
}

}  // namespace
}  // namespace engine
