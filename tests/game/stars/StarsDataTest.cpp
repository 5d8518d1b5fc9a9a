// The stars' authored settings are checked with the rest of the data before anything starts.
#include "engine/core/DataReader.h"
#include "engine/store/TempFolder.h"
#include "game/GameTestFixture.h"
#include "game/frame/GameData.h"

#include <fstream>
#include <optional>

namespace game::testing {
namespace {

struct StarsDataCase {
    const char* name;
    const char* patch;     // merged into the built-in stars.json
    const char* badField;  // null: accepted
};

class StarsDataTest : public ::testing::TestWithParam<StarsDataCase> {};

TEST_P(StarsDataTest, BadStarsDataStopsTheStartNamingFileAndField) {
    const StarsDataCase& c = GetParam();
    nlohmann::json stars = engine::DataReader::ParseFile(std::filesystem::path(TT_DATA_DIR) / "stars.json");
    stars.merge_patch(nlohmann::json::parse(c.patch));
    engine::test::TempFolder overlay;
    std::ofstream(overlay.Path() / "stars.json") << stars.dump();
    std::optional<engine::DataError> error;
    try {
        GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
    } catch (const engine::DataError& e) {
        error = e;
    }
    ASSERT_EQ(!error, c.badField == nullptr) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->File(), "stars.json");
        EXPECT_EQ(error->Field(), c.badField) << error->what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stars, StarsDataTest,
    ::testing::Values(
        StarsDataCase{"Authored", "{}", nullptr},
        StarsDataCase{"MaxMultiplierOne", R"({"starsMultiplier":{"maxMultiplier":1}})",
                      "starsMultiplier.maxMultiplier"},
        StarsDataCase{"MaxMultiplierTwo", R"({"starsMultiplier":{"maxMultiplier":2}})", nullptr},
        StarsDataCase{"NegativeHold", R"({"starsMultiplier":{"decreaseStoppedTime":-1}})",
                      "starsMultiplier.decreaseStoppedTime"},
        StarsDataCase{"NegativeSpeed", R"({"starsMultiplier":{"decreaseSpeedRange":[-5, 10]}})",
                      "starsMultiplier.decreaseSpeedRange"},
        StarsDataCase{"UnsortedCurveKeys",
                      R"({"starsMultiplier":{"decreaseSpeedEase":{"keys":[[0,0],[1,1],[0.5,2]]}}})",
                      "starsMultiplier.decreaseSpeedEase.keys"},
        StarsDataCase{"CurveOfBothKinds", R"({"starsMultiplier":{"decreaseSpeedEase":{"ease":"Linear"}}})",
                      "starsMultiplier.decreaseSpeedEase"},
        StarsDataCase{"UnknownEase", R"({"claimStarsRoulette":{"arrowEase":{"ease":"Wobbly"}}})",
                      "claimStarsRoulette.arrowEase.ease"},
        StarsDataCase{"FourAngles", R"({"claimStarsRoulette":{"multipliersAngles":[10,25,45,90]}})",
                      "claimStarsRoulette.multipliersAngles"},
        StarsDataCase{"AnglesNotAscending",
                      R"({"claimStarsRoulette":{"multipliersAngles":[10,45,25,70,90]}})",
                      "claimStarsRoulette.multipliersAngles"},
        StarsDataCase{"ZeroAngle", R"({"claimStarsRoulette":{"multipliersAngles":[0,25,45,70,90]}})",
                      "claimStarsRoulette.multipliersAngles"},
        StarsDataCase{"AngleOverAHalfTurn",
                      R"({"claimStarsRoulette":{"multipliersAngles":[10,25,45,70,190]}})",
                      "claimStarsRoulette.multipliersAngles"},
        StarsDataCase{"HalfTurn", R"({"claimStarsRoulette":{"multipliersAngles":[10,25,45,70,180]}})",
                      nullptr},
        StarsDataCase{"ZeroSwing", R"({"claimStarsRoulette":{"arrowMoveTime":0}})",
                      "claimStarsRoulette.arrowMoveTime"},
        StarsDataCase{"NegativeDeclineDelay", R"({"claimStarsRoulette":{"noThanksTextAppearDelay":-1}})",
                      "claimStarsRoulette.noThanksTextAppearDelay"},
        StarsDataCase{"NegativeFlight", R"({"addStarsEffect":{"moveTime":-0.5}})", "addStarsEffect.moveTime"},
        StarsDataCase{"NoStarTemplate", R"({"addStarsEffect":{"starTemplate":null}})",
                      "addStarsEffect.starTemplate"},
        StarsDataCase{"BothClaimViews", R"({"claimViews":{"plain":true,"roulette":true}})", "claimViews"},
        StarsDataCase{"NeitherClaimView", R"({"claimViews":{"plain":false,"roulette":false}})", "claimViews"},
        StarsDataCase{"ThePlainView", R"({"claimViews":{"plain":true,"roulette":false}})", nullptr}),
    [](const auto& c) { return c.param.name; });

class StarsLayoutTest : public GameTest {};

TEST_F(StarsLayoutTest, AFlightPathOfOnePointStopsTheBuildNamingIt) {
    std::optional<engine::DataError> error;
    try {
        Build(1, [](GameData& d) {
            for (auto& node : d.ui["game"]["children"]) {
                if (node["name"] == "StarsFlight") {
                    auto& points = node["children"][0]["children"];
                    points.erase(points.begin() + 1, points.end());
                }
            }
        });
    } catch (const engine::DataError& e) {
        error = e;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Field(), "Canvas/StarsFlight/Path");
}

}  // namespace
}  // namespace game::testing
