// The flags painted from the colour emoji font: every code of the game's table of assigned codes is
// a flag of its own, and every other pair of letters is the font's one "?" flag, which is why the
// game never asks the font whether a code is a country.
#include "platform/gl/FlagPainter.h"
#include "platform/gl/FontGlyphCoverage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace platform::gl {
namespace {

std::vector<std::string> AssignedCodes() {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "country_codes.txt");
    std::vector<std::string> codes;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            codes.push_back(line);
        }
    }
    return codes;
}

const FlagPainter& Painter() {
    static const FlagPainter painter;
    return painter;
}

// The font's flag for a pair that is no country.
const IconRasterizer::Picture& UnknownFlag() {
    static const IconRasterizer::Picture flag = Painter().Paint("ZZ");
    return flag;
}

bool Drawn(const IconRasterizer::Picture& p) {
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
        if (p.rgba[i] > 0) {
            return true;
        }
    }
    return false;
}

TEST(FlagPainterTest, OneBitmapAtTheFontsSizeForEveryCountry) {
    ASSERT_EQ(UnknownFlag().size, glm::ivec2(136, 128));
    ASSERT_TRUE(Drawn(UnknownFlag()));
    const auto codes = AssignedCodes();
    ASSERT_EQ(codes.size(), 249u);
    std::map<std::vector<unsigned char>, std::string> seen;
    for (const auto& code : codes) {
        SCOPED_TRACE(code);
        const auto flag = Painter().Paint(code);
        ASSERT_EQ(flag.size, glm::ivec2(136, 128));
        EXPECT_TRUE(Drawn(flag));
        EXPECT_NE(flag.rgba, UnknownFlag().rgba) << "the font has no flag for an assigned code";
        seen.emplace(flag.rgba, code);
    }
    // Nearly every country its own picture (a few share one: Norway's for Svalbard and Bouvet, the
    // United States' for their outlying islands, France's for Saint Martin).
    EXPECT_GT(seen.size(), codes.size() - 10);
}

struct Pair {
    const char* code;
    bool country;  // a flag of its own, else the "?" flag
    friend void PrintTo(const Pair& p, std::ostream* os) { *os << p.code; }
};

class FlagOfPairTest : public ::testing::TestWithParam<Pair> {};

TEST_P(FlagOfPairTest, UnassignedPairsDrawTheQuestionFlag) {
    const auto flag = Painter().Paint(GetParam().code);
    ASSERT_EQ(flag.size, glm::ivec2(136, 128));
    EXPECT_EQ(flag.rgba != UnknownFlag().rgba, GetParam().country);
}

INSTANTIATE_TEST_SUITE_P(Codes, FlagOfPairTest,
                         ::testing::Values(Pair{"de", true}, Pair{"DE", true}, Pair{"jp", true},
                                           Pair{"ax", true}, Pair{"XX", false}, Pair{"AA", false},
                                           Pair{"QZ", false}, Pair{"zz", false}, Pair{"UK", false}),
                         [](const auto& test) { return std::string(test.param.code); });

TEST(FlagPainterTest, CasesAreOneFlagAndOtherTextsNone) {
    EXPECT_EQ(Painter().Paint("de").rgba, Painter().Paint("DE").rgba);
    for (const char* code : {"", "d", "deu", "d1", "d\r", "\xc3\xa9"}) {
        EXPECT_EQ(Painter().Paint(code).size, glm::ivec2(0)) << code;
        EXPECT_EQ(FlagPainter::RegionalIndicators(code), "") << code;
    }
    EXPECT_EQ(FlagPainter::RegionalIndicators("De"), "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
}

TEST(FlagPainterTest, AMissingFontDrawsNoFlag) {
    const FlagPainter painter("/nonexistent/NoFont.ttf");
    EXPECT_EQ(painter.Paint("de").size, glm::ivec2(0));
}

TEST(FontGlyphCoverageTest, DejaVuDrawsLatinCyrillicAndTheOverrideButNoChinese) {
    const FontGlyphCoverage fonts;
    for (char32_t c : {U'A', U'ë', U'Ł', U'Д', U'Ω', char32_t{0x202E}}) {
        EXPECT_TRUE(fonts.CanDraw(c)) << static_cast<uint32_t>(c);
    }
    for (char32_t c : {char32_t{0x674E}, char32_t{0x3042}, char32_t{0xAC00}}) {
        EXPECT_FALSE(fonts.CanDraw(c)) << static_cast<uint32_t>(c);
    }
    // Without its fonts, only plain ASCII counts as drawable.
    const FontGlyphCoverage none({"/nonexistent/NoFont.ttf"});
    EXPECT_TRUE(none.CanDraw(U'A'));
    EXPECT_FALSE(none.CanDraw(U'ë'));
}

}  // namespace
}  // namespace platform::gl
