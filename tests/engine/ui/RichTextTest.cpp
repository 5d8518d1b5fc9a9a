/*
 * Tests that marked-up text is parsed into lines of styled runs, and that the plain form drops the
 * valid tags but keeps the rest of the text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const glm::vec4 kWhite(1.0f);

TEST(RichText, TheSizeTagMakesARunOfItsOwnSize) {
    const auto lines = RichText::Parse("Level 5 <size=50>Clear!</size> now", 80.0f, kWhite, false);
    ASSERT_EQ(lines.size(), 1u);
    // ASSERT stops the test here, since the indexing below would run past the end if the count
    // were wrong.
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0].text, "Level 5 ");
    EXPECT_FLOAT_EQ(lines[0][0].size, 80.0f);
    EXPECT_EQ(lines[0][1].text, "Clear!");
    EXPECT_FLOAT_EQ(lines[0][1].size, 50.0f);
    EXPECT_EQ(lines[0][2].text, " now");
    EXPECT_FLOAT_EQ(lines[0][2].size, 80.0f);
}

// Closing a tag brings back the style around it: d is white again but still 20 in size, e is back
// to 40 but still bold, and f has lost the bold.
TEST(RichText, TagsNestAndCloseInnermostFirst) {
    const auto lines =
        RichText::Parse("<b>a<size=20>b<color=#ff0000>c</color>d</size>e</b>f", 40.0f, kWhite, false);
    ASSERT_EQ(lines.size(), 1u);
    const auto& runs = lines[0];
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FLOAT_EQ(runs[1].size, 20.0f);
    EXPECT_EQ(runs[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(runs[2].size, 20.0f);
    EXPECT_EQ(runs[3].color, kWhite);
    EXPECT_FLOAT_EQ(runs[4].size, 40.0f);
    EXPECT_TRUE(runs[4].bold);
    EXPECT_FALSE(runs[5].bold);
}

// A missing or negative size and a colour given by name are not accepted as tags. A valid tag left
// open applies to the end, and a stray closing tag is dropped.
TEST(RichText, UnknownOrBrokenTagsStayText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    for (const Case& c : {Case{"a < b", "a < b"}, Case{"<i>x</i>", "<i>x</i>"}, Case{"<size=>x", "<size=>x"},
                          Case{"<size=-3>x", "<size=-3>x"}, Case{"<color=red>x", "<color=red>x"},
                          Case{"<size=30>open to the end", "open to the end"}, Case{"x</size>y", "xy"}}) {
        EXPECT_EQ(RichText::Plain(c.text), c.plain) << c.text;
    }
}

TEST(RichText, LineBreaksSplitLinesAndKeepTheStyle) {
    const auto lines = RichText::Parse("<size=30>one\ntwo</size>\n\nfour", 60.0f, kWhite, false);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[1][0].size, 30.0f);
    // Two breaks in a row give a line with no runs, so it must not be indexed.
    EXPECT_TRUE(lines[2].empty());
    EXPECT_FLOAT_EQ(lines[3][0].size, 60.0f);
    EXPECT_EQ(RichText::Plain("<size=30>one\ntwo</size>"), "one\ntwo");
}

}  // namespace
}  // namespace engine
