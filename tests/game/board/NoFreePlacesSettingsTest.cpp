// The tray-full offer's price and delays are checked with the rest of the data before anything
// starts: a missing price would make clearing the tray free.
#include "engine/core/DataReader.h"
#include "engine/store/TempFolder.h"
#include "game/frame/GameData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace game {
namespace {

// Each case alters one copy of the built-in levels.json, saves it in a temporary overlay folder
// and loads the game data with that folder laid over the real one. The load must then either
// succeed or throw a DataError that names levels.json and the broken field.
struct OfferDataCase {
    const char* name;
    const char* fields;    // merged into the built-in levels.json; a null value removes the field
    const char* badField;  // null: accepted
};

class NoFreePlacesSettingsTest : public ::testing::TestWithParam<OfferDataCase> {};

TEST_P(NoFreePlacesSettingsTest, BadOfferDataStopsTheStartNamingFileAndField) {
    const OfferDataCase& c = GetParam();
    nlohmann::json levels = nlohmann::json::parse(std::ifstream(std::string(TT_DATA_DIR) + "/levels.json"));
    // A merge patch touches just the keys it names, so the other fields keep their built-in values
    // and a failure can be pinned on the patched one.
    levels.merge_patch(nlohmann::json::parse(c.fields));
    engine::test::TempFolder overlay;
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the load reads it.
    std::ofstream(overlay.Path() / "levels.json") << levels.dump();
    std::optional<engine::DataError> error;
    std::optional<GameData> data;
    try {
        data = GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
    } catch (const engine::DataError& e) {
        // Copied out because the caught exception ends with the handler.
        error = e;
    }
    // Both sides are true for an accepted case and false for a rejected one. Stopping here on a
    // mismatch also keeps a null badField out of the comparison below.
    ASSERT_EQ(!error, c.badField == nullptr) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->File(), "levels.json");
        EXPECT_EQ(error->Field(), c.badField) << error->what();
    }
}

// Zero is the lowest accepted value, for price and delays alike. 1e39 parses as a double but
// exceeds the largest float, about 3.4e38. The last argument makes each case's name the test's
// suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Board, NoFreePlacesSettingsTest,
    ::testing::Values(
        OfferDataCase{"Authored", "{}", nullptr},
        OfferDataCase{"FreeAndAtOnce",
                      R"({"coinsAmountToContinueWhenNoPlaces":0,"noFreePlacesViewShowAtItemPlacedDelay":0,
                          "noFreePlacesViewShowAtStartDelay":0})",
                      nullptr},
        OfferDataCase{"NoPrice", R"({"coinsAmountToContinueWhenNoPlaces":null})",
                      "coinsAmountToContinueWhenNoPlaces"},
        OfferDataCase{"NegativePrice", R"({"coinsAmountToContinueWhenNoPlaces":-1})",
                      "coinsAmountToContinueWhenNoPlaces"},
        OfferDataCase{"FractionalPrice", R"({"coinsAmountToContinueWhenNoPlaces":99.5})",
                      "coinsAmountToContinueWhenNoPlaces"},
        OfferDataCase{"NoPlacementDelay", R"({"noFreePlacesViewShowAtItemPlacedDelay":null})",
                      "noFreePlacesViewShowAtItemPlacedDelay"},
        OfferDataCase{"NegativePlacementDelay", R"({"noFreePlacesViewShowAtItemPlacedDelay":-0.1})",
                      "noFreePlacesViewShowAtItemPlacedDelay"},
        OfferDataCase{"EndlessPlacementDelay", R"({"noFreePlacesViewShowAtItemPlacedDelay":1e39})",
                      "noFreePlacesViewShowAtItemPlacedDelay"},
        OfferDataCase{"NoStartDelay", R"({"noFreePlacesViewShowAtStartDelay":null})",
                      "noFreePlacesViewShowAtStartDelay"},
        OfferDataCase{"NegativeStartDelay", R"({"noFreePlacesViewShowAtStartDelay":-2})",
                      "noFreePlacesViewShowAtStartDelay"},
        OfferDataCase{"TextStartDelay", R"({"noFreePlacesViewShowAtStartDelay":"soon"})",
                      "noFreePlacesViewShowAtStartDelay"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
