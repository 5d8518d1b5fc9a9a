// The store's authored settings are checked with the rest of the data before anything starts.
#include "engine/core/DataReader.h"
#include "engine/store/TempFolder.h"
#include "game/frame/GameData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace game {
namespace {

struct Versions {
    float dataVersion;
    float lastValidDataVersion;
    bool accepted;
};

class StoreSettingsTest : public ::testing::TestWithParam<Versions> {};

// A gate above the version the game writes would drop every player's record at every start.
TEST_P(StoreSettingsTest, TheVersionGateIsNeverAboveTheVersionWritten) {
    const Versions& c = GetParam();
    engine::test::TempFolder overlay;
    std::ofstream(overlay.Path() / "store.json") << fmt::format(
        R"({{"preferencesKey":"LocalData","dataVersion":{},"lastValidDataVersion":{},
            "loadingEnabled":true,"savingEnabled":true}})",
        c.dataVersion, c.lastValidDataVersion);
    std::optional<engine::DataError> error;
    try {
        GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
    } catch (const engine::DataError& e) {
        error = e;
    }
    ASSERT_EQ(!error, c.accepted) << (error ? error->what() : "accepted");
    if (error) {
        EXPECT_EQ(error->File(), "store.json");
        EXPECT_EQ(error->Field(), "lastValidDataVersion");
        EXPECT_NE(std::string(error->what()).find("dataVersion"), std::string::npos) << error->what();
    }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreSettingsTest,
                         ::testing::Values(Versions{1.0f, 1.0f, true}, Versions{2.5f, 1.0f, true},
                                           Versions{1.0f, 1.5f, false}, Versions{2.0f, 3.0f, false}));

}  // namespace
}  // namespace game
