// The bounds every settings reader shares: times finite and within their bound, numbers within their
// range, lists within their length, enumerations by a name they have.
#include "engine/core/DataChecks.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// A small record read with every kind of check.
struct Sample {
    float fade = 0.0f;
    float wait = 1.0f;
    int count = 0;
    std::vector<int> list;
    Ease ease = Ease::Linear;
};

// The DataReader calls this through ReadValue, and the first check that fails throws a DataError,
// so a test record should have no more than one bad field for the named field to be certain.
void Read(DataReader& r, Sample& s) {
    DataChecks::Seconds(r, "fade", s.fade, DataChecks::kMostEffectSeconds);
    // AboveZero shuts out 0 itself, while the upper bound is still allowed: 86400 passes and 0 is
    // refused.
    DataChecks::Seconds(r, "wait", s.wait, DataChecks::kMostWaitSeconds, DataChecks::From::AboveZero);
    DataChecks::Count(r, "count", s.count, 1, 5);
    DataChecks::List(r, "list", s.list, 1, 3);
    // No range is given here because reading an enumeration does the refusing: "OutQuad" and 5 are
    // taken, "Wobbly" and 12345 are not.
    r.Required("ease", s.ease);
}

struct SampleCase {
    const char* name;
    const char* patch;  // merged into a good record
    const char* field;  // null: accepted
};

class DataChecksTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(DataChecksTest, AValueOutOfItsBoundIsRefusedNamingTheField) {
    nlohmann::json node = {{"fade", 0.5}, {"wait", 60}, {"count", 3}, {"list", {1, 2}}, {"ease", "OutQuad"}};
    // A merge patch replaces the value under a key and leaves the other keys alone, so {"list":
    // []} empties the list instead of adding to it.
    node.merge_patch(nlohmann::json::parse(GetParam().patch));
    std::optional<DataError> error;
    Sample sample;
    try {
        DataReader::ReadValue(node, "sample", sample, "sample.json");
    } catch (const DataError& e) {
        error = e;
    }
    // Passes when an error came exactly where a field is expected. The assertion has to end the
    // test on a mismatch, as the comparison below would otherwise work with a null field.
    ASSERT_EQ(!error, GetParam().field == nullptr) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->File(), "sample.json");
        // The path starts with "sample" because that is the name handed to ReadValue, hence
        // "sample.fade".
        EXPECT_EQ(error->Field(), GetParam().field) << error->what();
    }
}

// Cases sit on a bound and just past it. The huge ones, 9223372036854775807 and 1e30, still fit a
// float as finite numbers, so it is the bound that must refuse them. Case names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DataChecksTest,
    ::testing::Values(SampleCase{"Good", "{}", nullptr},
                      SampleCase{"FadeAtItsBound", R"({"fade": 10})", nullptr},
                      SampleCase{"FadeTooLong", R"({"fade": 10.5})", "sample.fade"},
                      SampleCase{"NegativeFade", R"({"fade": -0.1})", "sample.fade"},
                      SampleCase{"FadeOfTwoToThe63", R"({"fade": 9223372036854775807})", "sample.fade"},
                      SampleCase{"WaitOfADay", R"({"wait": 86400})", nullptr},
                      SampleCase{"WaitOverADay", R"({"wait": 1e30})", "sample.wait"},
                      SampleCase{"NoWait", R"({"wait": 0})", "sample.wait"},
                      SampleCase{"CountBelow", R"({"count": 0})", "sample.count"},
                      SampleCase{"CountAbove", R"({"count": 6})", "sample.count"},
                      SampleCase{"EmptyList", R"({"list": []})", "sample.list"},
                      SampleCase{"ListTooLong", R"({"list": [1, 2, 3, 4]})", "sample.list"},
                      SampleCase{"EaseByItsNumber", R"({"ease": 5})", nullptr},
                      SampleCase{"EaseOfNoNumber", R"({"ease": 12345})", "sample.ease"},
                      SampleCase{"EaseOfNoName", R"({"ease": "Wobbly"})", "sample.ease"}),
    [](const auto& c) { return std::string(c.param.name); });

// Any list of a data file, read with or without a check of its own: a longer one is refused before
// its entries are read.
TEST(DataReaderTest, NoListHoldsMoreThanTheCap) {
    // The parentheses matter: array_t(n, 7) makes n sevens, where braces would make a list of two
    // values.
    const nlohmann::json node = {
        {"list", nlohmann::json(nlohmann::json::array_t(DataReader::kMostListEntries + 1, 7))}};
    std::vector<int> list;
    try {
        DataReader(node, "sample.json").Required("list", list);
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.Field(), "list");
        EXPECT_NE(std::string(e.what()).find("at most 1000"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(list.empty()) << "no entry was read";
    const nlohmann::json atTheCap = {
        {"list", nlohmann::json(nlohmann::json::array_t(DataReader::kMostListEntries, 7))}};
    // The list is still empty from the refused read, so its size afterwards counts this read
    // alone.
    DataReader(atTheCap, "sample.json").Required("list", list);
    EXPECT_EQ(list.size(), DataReader::kMostListEntries);
}

}  // namespace
}  // namespace engine
