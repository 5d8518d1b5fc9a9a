// The start-up data check covers everything play uses: a data file that would let the game start and
// then stop, hang or strand the player later is refused before anything starts, naming the file and
// the field.
#include "engine/core/DataReader.h"
#include "engine/store/TempFolder.h"
#include "game/GameTestFixture.h"
#include "game/frame/GameData.h"

#include <fstream>
#include <optional>

namespace game::testing {
namespace {

using nlohmann::json;

struct StartFault {
    const char* name;
    const char* file;
    const char* pointer;  // the value changed, as a JSON pointer
    json value;           // its new value
    const char* field;    // the field the error names
};

// A long list of copies of the list's first entry.
json Copies(const json& document, const char* pointer, size_t count) {
    return json(json::array_t(count, document[json::json_pointer(pointer)].front()));
}

class StartCheckTest : public ::testing::TestWithParam<StartFault> {};

TEST_P(StartCheckTest, TheFaultStopsTheStartNamingTheFileAndTheField) {
    const StartFault& c = GetParam();
    json document = engine::DataReader::ParseFile(std::filesystem::path(TT_DATA_DIR) / c.file);
    document[json::json_pointer(c.pointer)] =
        c.value.is_string() && c.value.get<std::string>() == "100000 copies"
            ? Copies(document, c.pointer, 100000)
            : c.value;
    engine::test::TempFolder overlay;
    std::ofstream(overlay.Path() / c.file) << document.dump();
    try {
        GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), c.file) << e.what();
        EXPECT_EQ(e.Field(), c.field) << e.what();
    }
}

constexpr double kTwoToThe63 = 9223372036854775807.0;

INSTANTIATE_TEST_SUITE_P(
    Faults, StartCheckTest,
    ::testing::Values(
        // A level of no items ran with nothing to tap until its clock ended.
        StartFault{"LevelOfNoGroups", "levels.json", "/startLevels/0/copiesCountList", json::array(),
                   "startLevels[0].copiesCountList"},
        StartFault{"LevelOfZeroCount", "levels.json", "/startLevels/3/copiesCountList/0/count", 0,
                   "startLevels[3].copiesCountList"},
        // A group of 12345 copies ate the machine's memory.
        StartFault{"GroupTooLarge", "levels.json", "/startLevels/2/copiesCountList/0/copies", 12345,
                   "startLevels[2].copiesCountList[0].copies"},
        StartFault{"LevelTooLarge", "levels.json", "/cycledLevels/0/copiesCountList/0/count", 200,
                   "cycledLevels[0].copiesCountList"},
        StartFault{"ThemeOfNone", "levels.json", "/startLevels/1/itemTags/0", "None",
                   "startLevels[1].itemTags[0]"},
        StartFault{"HundredThousandLevels", "levels.json", "/startLevels", "100000 copies", "startLevels"},
        StartFault{"NoSpawnZoneWidth", "levels.json", "/spawnZoneWidth", 0, "spawnZoneWidth"},
        StartFault{"NegativeSpawnZoneLength", "levels.json", "/spawnZoneLength", -1, "spawnZoneLength"},
        StartFault{"SpawnZoneOutOfReach", "levels.json", "/spawnZoneHeight", 1e30, "spawnZoneHeight"},
        StartFault{"EndlessTrayFullDelay", "levels.json", "/noFreePlacesViewShowAtItemPlacedDelay", 12345,
                   "noFreePlacesViewShowAtItemPlacedDelay"},
        // An item tag as a number naming no tag.
        StartFault{"TagOfNoName", "models.json", "/models/0/tag", 12345, "models[0].tag"},
        // A tap on the item's middle found no collider: the tutorial could not be played.
        StartFault{"ColliderOffTheModel", "models.json", "/tutorialModels/0/colliders/0/position",
                   json::array({-1.0, 0.0, 0.0}), "tutorialModels[0].colliders"},
        StartFault{"ColliderOfNoSize", "models.json", "/tutorialModels/0/colliders/0/radius", 0,
                   "tutorialModels[0].colliders[0]"},
        StartFault{"NoModels", "models.json", "/models", json::array(), "models"},
        StartFault{"EndlessStartTimerDelay", "timer.json", "/delayBeforeStartTimer", kTwoToThe63,
                   "delayBeforeStartTimer"},
        StartFault{"EndlessSwing", "stars.json", "/claimStarsRoulette/arrowMoveTime", kTwoToThe63,
                   "claimStarsRoulette.arrowMoveTime"},
        StartFault{"EndlessMultiply", "stars.json", "/claimStarsRoulette/multiplyStarsWaitTime", 12345,
                   "claimStarsRoulette.multiplyStarsWaitTime"},
        // The arrow would cross x5 in under a frame: a press could never land on it.
        StartFault{"ZoneTooNarrow", "stars.json", "/claimStarsRoulette/multipliersAngles/0", 1e-9,
                   "claimStarsRoulette.multipliersAngles"},
        StartFault{"EaseOfNoName", "stars.json", "/addStarsEffect/moveEase/ease", 12345,
                   "addStarsEffect.moveEase.ease"},
        StartFault{"HintsOfferGivesNothing", "hints.json", "/additionalHintsForAds", 0,
                   "additionalHintsForAds"},
        StartFault{"HintsEaseOfNoName", "hints.json", "/hintShakeEase", 12345, "hintShakeEase"},
        StartFault{"LobbyEaseOfNoName", "lobby.json", "/lobbyPagesSwitchEase", 25, "lobbyPagesSwitchEase"},
        StartFault{"CameraOnTheFloor", "scene.json", "/camera/position/1", 1e-9, "camera.position"},
        StartFault{"CameraOutOfReach", "scene.json", "/camera/position/0", 12345, "camera.position[0]"},
        StartFault{"CameraLooksAway", "scene.json", "/camera/lookAt/0", 60, "camera"},
        StartFault{"NoFloorSize", "scene.json", "/floor/size/1", 0, "floor.size[1]"},
        StartFault{"FloorOverTheSpawnZone", "scene.json", "/floor/size/1", 99, "floor"},
        StartFault{"WallOverTheBox", "scene.json", "/backWall/size/2", 90, "backWall"},
        StartFault{"HundredThousandPlaces", "scene.json", "/places", "100000 copies", "places"},
        StartFault{"ThirteenPlaces", "scene.json", "/places",
                   json(json::array_t(13, json::array({0.0, 0.2, 5.4}))), "places"},
        // Items on the box's layer were hidden from taps behind its walls.
        StartFault{"ItemsOnTheBoxLayer", "items.json", "/itemsLayer", 0, "itemsLayer"},
        StartFault{"EndlessMatch", "items.json", "/matchEffect/beforeMatchDelay", 12345,
                   "matchEffect.beforeMatchDelay"},
        StartFault{"EndlessLoader", "loader.json", "/maxFillTime", 12345, "maxFillTime"},
        StartFault{"LoaderThatSlowsDown", "loader.json", "/speedUpWhenInterstitialLoaded", 1e-9,
                   "speedUpWhenInterstitialLoaded"},
        StartFault{"LifeOverADay", "lives.json", "/secondsForNextLife", 86401, "secondsForNextLife"},
        StartFault{"CooldownOverADay", "ads.json", "/rewardedTriggers/0/cooldown", 1e30,
                   "rewardedTriggers[0].cooldown"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(StartCheck, TheShippedDataPassesWithTheCameraShowingTheBoard) {
    EXPECT_NO_THROW(GameData::Load(engine::DataFiles(TT_DATA_DIR)));
}

class StarTemplateCheckTest : public GameTest {};

// The flying star was built only when the first stars flew, so a bad template stopped the game in
// the middle of the second level.
TEST_F(StarTemplateCheckTest, ABadStarTemplateStopsTheStartNotTheFirstStars) {
    for (const char* fault : {"name", "components"}) {
        try {
            Build(1, [fault](GameData& d) {
                auto& node = d.stars.addStarsEffect.starTemplate;
                if (std::string(fault) == "name") {
                    node.erase("name");
                } else {
                    node["components"][0]["type"] = "Nope";
                }
            });
            ADD_FAILURE() << fault << ": the scene was built";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "stars.json") << e.what();
            EXPECT_EQ(e.Field(), "addStarsEffect.starTemplate") << e.what();
        }
    }
}

}  // namespace
}  // namespace game::testing
