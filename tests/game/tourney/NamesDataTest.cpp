/*
 * Checks the tourney's rules for names and country codes: how a typed name is cleaned, and how the
 * opponent list and the table of codes are loaded or refused. Each of the three has a table of
 * cases and a plain test beside it. The fonts and the shipped code table are built on first use
 * and shared, since cleaning and list checking depend on what can be drawn and which codes are
 * assigned. A refused file surfaces as a DataError, whose text is matched by a fragment.
 */
#include "engine/core/DataReader.h"
#include "engine/ui/GlyphCoverage.h"
#include "game/tourney/CountryCodes.h"
#include "game/tourney/OpponentList.h"
#include "game/tourney/PlayerNameText.h"
#include "platform/gl/FontGlyphCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

namespace game::tourney {
namespace {

namespace fs = std::filesystem;

const fs::path kLists = fs::path(TT_SOURCE_DIR) / "tests/game/tourney/opponent_lists";

const CountryCodes& ShippedCodes() {
    // Loading on the first call rather than at static initialisation lets a bad table fail the
    // test that asked for it, with its error shown, instead of ending the program before any test
    // runs.
    static const CountryCodes codes = CountryCodes::Load(fs::path(TT_DATA_DIR) / CountryCodes::kFile);
    return codes;
}

// The fonts the UI draws with, as the app asks them.
const engine::GlyphCoverage& UiFonts() {
    static const platform::gl::FontGlyphCoverage fonts;
    return fonts;
}

// ---- The typed name, cleaned -------------------------------------------------------------------

struct Typed {
    // Also becomes the end of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* what;
    std::string typed;
    std::string kept;
    std::size_t most = PlayerNameText::kMostCharacters;
    // GoogleTest finds this by argument lookup and prints the short label, not the raw bytes of
    // the strings, some of which are not valid UTF-8.
    friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.what; }
};

class NameCleaningTest : public ::testing::TestWithParam<Typed> {};

TEST_P(NameCleaningTest, KeepsOnlyWhatShowsAsItself) {
    const Typed& c = GetParam();
    const std::string kept = PlayerNameText::Clean(c.typed, UiFonts(), c.most);
    EXPECT_EQ(kept, c.kept);
    // What is kept is a name as the tourney would author one: nothing more to clean.
    if (!kept.empty()) {
        // Ties the two functions together: whatever Clean lets through, Fault must accept under
        // the same fonts and limit. An empty result stands for no name and is not put to the
        // check.
        EXPECT_EQ(PlayerNameText::Fault(kept, UiFonts(), c.most), "");
    }
}

// The cut comes before the last trim: "Abcdefghijklmno pq" is cut to 15 letters and a space, then
// loses the space. Inner spaces are not merged, so "Li 李 Na" keeps both of its spaces. A broken
// byte goes alone: after the stray \xc3 the n survives. The control-character literal is split
// because a hex escape takes in every hex digit that follows, and \x01A would be read as one
// escape.
INSTANTIATE_TEST_SUITE_P(
    Names, NameCleaningTest,
    ::testing::Values(
        Typed{"Plain", "Ann Lee", "Ann Lee"}, Typed{"SpacesAround", "   Ann Lee \t ", "Ann Lee"},
        Typed{"OtherSpacesAround", "\u00a0\u2003Ann\u202f", "Ann"},
        Typed{"CutAtTheLength", "Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnop"},
        // Each of these characters is two bytes: 17 of them are cut to 16, never inside one.
        Typed{"CutBetweenCharacters", "ÀÉÎÕÜÀÉÎÕÜÀÉÎÕÜÀÉ", "ÀÉÎÕÜÀÉÎÕÜÀÉÎÕÜÀ"},
        Typed{"CutLeavesNoSpaceAtTheEnd", "Abcdefghijklmno pq", "Abcdefghijklmno"},
        Typed{"CutAtTheInputsShorterLimit", "Annabelle", "Annab", 5},
        Typed{"BidiOverride", "\u202enna\u202c", "nna"},
        Typed{"BidiIsolatesAndMarks", "A\u2066b\u2069\u200fc\u061c", "Abc"},
        Typed{"ZeroWidth", "A\u200bn\u200dn\ufeff\u2060", "Ann"}, Typed{"SoftHyphen", "An\u00adn", "Ann"},
        Typed{"ControlCharacters",
              "\x01"
              "A\tn\nn\x7f\u0085",
              "Ann"},
        Typed{"InvalidUtf8", "An\xc3n\xff", "Ann"},
        Typed{"OverlongAndSurrogate", "A\xc0\xafn\xed\xa0\x80n", "Ann"},
        Typed{"TruncatedAtTheEnd", "Ann\xe2\x82", "Ann"}, Typed{"PrivateUse", "A\ue000nn", "Ann"},
        Typed{"ReplacementCharacter", "An\ufffdn", "Ann"},
        // DejaVu has no Chinese, Japanese or Korean: boxes are no name.
        Typed{"CjkUndrawable", "Li 李 Na", "Li  Na"}, Typed{"CjkOnly", "李娜", ""},
        Typed{"AllRemoved", " \u202e\u200b李\x01 ", ""},
        Typed{"OtherScriptsKept", "Дмитрий Ελένη", "Дмитрий Ελένη"},
        Typed{"CombiningMarkKept", "Zoe\u0308", "Zoe\u0308"}),
    [](const auto& test) { return test.param.what; });

// The case table runs under the name Names/NameCleaningTest, so this plain test can use the bare
// suite name without mixing with its fixture.
TEST(NameCleaningTest, TheFontsDrawTheOverrideThatCleaningTakesOut) {
    // Why the fonts alone cannot clean a name: DejaVu has a glyph for U+202E.
    EXPECT_TRUE(UiFonts().CanDraw(0x202E));
    EXPECT_TRUE(UiFonts().CanDraw(U'Д'));
    // U+674E is 李, the character the Cjk cases above expect to lose.
    EXPECT_FALSE(UiFonts().CanDraw(0x674E));
    EXPECT_EQ(PlayerNameText::Drawable("Ann \u202eLee", UiFonts()), "Ann Lee");
    // While typing, a space at the end stays: the next name is yet to come.
    EXPECT_EQ(PlayerNameText::Drawable("Ann ", UiFonts()), "Ann ");
}

// ---- The opponent list ------------------------------------------------------------------------

struct ListCase {
    const char* file;
    std::string fault;  // a fragment of the start's error; empty when the list loads
    // Compared in file order, and only when the list loads; cases with a fault leave it empty.
    std::vector<OpponentEntry> entries = {};
    friend void PrintTo(const ListCase& t, std::ostream* os) { *os << t.file; }
};

class OpponentListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(OpponentListTest, LoadsOrStopsTheStartNamingFileAndLine) {
    const ListCase& c = GetParam();
    const fs::path file = kLists / c.file;
    // Load and CheckNames share one try block because a list counts as accepted only after both
    // have passed, and either may be the one to refuse it.
    try {
        const OpponentList list = OpponentList::Load(file, ShippedCodes());
        list.CheckNames(UiFonts());
        // A failed ASSERT returns from the test, so a file that was wrongly accepted is not
        // compared with the empty entries of a fault case.
        ASSERT_TRUE(c.fault.empty()) << "loaded, yet expected: " << c.fault;
        ASSERT_EQ(list.Entries().size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(list.Entries()[i].name, c.entries[i].name);
            EXPECT_EQ(list.Entries()[i].countryCode, c.entries[i].countryCode);
        }
    } catch (const engine::DataError& e) {
        ASSERT_FALSE(c.fault.empty()) << e.what();
        // The error has to carry the path exactly as it was given to Load, folder included.
        EXPECT_EQ(e.File(), file.string());
        EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpponentListTest,
    ::testing::Values(
        // Saved with Windows line ends: the codes keep no carriage return, so the flags are found.
        ListCase{"crlf.tsv", "", {{"Lena", "de"}, {"Noah", "US"}}},
        ListCase{"blank_lines_and_spaces.tsv", "", {{"Lena", "de"}, {"Noah", "us"}}},
        ListCase{"empty.tsv", "lists no opponent"}, ListCase{"only_blank_lines.tsv", "lists no opponent"},
        ListCase{"no_tab.tsv", "line 2 has no tab"}, ListCase{"no_name.tsv", "line 2 has no name"},
        ListCase{"unknown_code.tsv", "line 3 names \"xx\", which is no country's code"},
        ListCase{"long_code.tsv", "line 2 names \"USA\""},
        ListCase{"long_name.tsv", "line 2 has a name that has 24 characters, more than the 16"},
        ListCase{"undrawable_name.tsv",
                 "line 2 has a name that holds U+674E, which the UI's fonts cannot draw"},
        ListCase{"bidi_name.tsv", "line 3 has a name that holds U+202E, a character that is not shown"},
        ListCase{"invalid_utf8_name.tsv", "line 2 has a name that is not well-formed UTF-8"}),
    [](const auto& test) {
        // Test names cannot hold dots, and GoogleTest advises against underscores. The extension
        // is dropped and each underscore becomes an X, so "no_tab.tsv" runs as "noXtab".
        std::string name = test.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name) {
            ch = ch == '_' ? 'X' : ch;
        }
        return name;
    });

TEST(OpponentListTest, TheShippedListHasManyNamesFromManyCountriesAllDrawable) {
    const OpponentList list = OpponentList::Load(fs::path(TT_DATA_DIR) / OpponentList::kFile, ShippedCodes());
    list.CheckNames(UiFonts());
    // Sets drop repeats, so the minimums below count distinct names and codes. The codes are
    // compared as text: "de" and "DE" would count as two.
    std::set<std::string> countries;
    std::set<std::string> names;
    for (const auto& entry : list.Entries()) {
        countries.insert(entry.countryCode);
        names.insert(entry.name);
    }
    EXPECT_GE(names.size(), 100u);
    EXPECT_GE(countries.size(), 30u);
}

// ---- The table of assigned codes -------------------------------------------------------------

struct CodesCase {
    const char* what;
    std::string text;
    std::string fault;
    friend void PrintTo(const CodesCase& t, std::ostream* os) { *os << t.what; }
};

class CountryCodesTest : public ::testing::TestWithParam<CodesCase> {};

TEST_P(CountryCodesTest, StopsTheStartNamingFileAndLine) {
    const CodesCase& c = GetParam();
    // The label is part of the file name, so cases that run at the same time do not overwrite each
    // other's table.
    const fs::path file = fs::path(::testing::TempDir()) / (std::string("codes_") + c.what + ".txt");
    // Binary mode keeps the line ends as the case spells them. The stream is a temporary, so the
    // file is flushed and closed before Load reads it.
    std::ofstream(file, std::ios::binary) << c.text;
    try {
        CountryCodes::Load(file);
        ADD_FAILURE() << "loaded, yet expected: " << c.fault;
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
    // Reached after a failed check too, because EXPECT and ADD_FAILURE record the failure without
    // leaving the function.
    fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CountryCodesTest,
    ::testing::Values(CodesCase{"Empty", "\n\n", "lists no country code"},
                      CodesCase{"LowerCase", "DE\nfr\n", "line 2 must be a country's code"},
                      CodesCase{"ThreeLetters", "DEU\n", "line 1 must be"},
                      CodesCase{"Twice", "DE\nFR\r\nDE\n", "line 3 lists DE a second time"}),
    [](const auto& test) { return test.param.what; });

TEST(CountryCodesTest, TheShippedTableHoldsEveryAssignedCodeInEitherCase) {
    // ISO 3166-1 has 249 officially assigned two-letter codes, so an exact count notices a lost
    // row as well as an extra one.
    EXPECT_EQ(ShippedCodes().Count(), 249u);
    for (const char* code : {"us", "US", "de", "De", "gb", "ax", "ss", "xk"}) {
        // Kosovo's XK is a user-assigned code, not an assigned one.
        EXPECT_EQ(ShippedCodes().IsAssigned(code), std::string(code) != "xk") << code;
    }
    // EU and UK are reserved and AA and ZZ user-assigned, so none of them counts as assigned.
    // "d\r" has the right length, which shows that length alone does not decide.
    for (const char* code : {"", "u", "usa", "EU", "UK", "ZZ", "AA", "d\r"}) {
        EXPECT_FALSE(ShippedCodes().IsAssigned(code)) << code;
    }
}

}  // namespace
}  // namespace game::tourney
