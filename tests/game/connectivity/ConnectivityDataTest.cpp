/*
 * Loads the shipped connectivity.json into ConnectivitySettings through DataReader and checks
 * which values the reader takes or refuses. Each test starts from a newly parsed copy of the
 * shipped file, so an edit made for one case never reaches another. The refusal cases form a
 * table: a case changes or removes one field, and the load must throw a DataError that names the
 * file and the field.
 */
#include "engine/core/DataReader.h"
#include "game/connectivity/ConnectivitySettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {
namespace {

nlohmann::json ShippedConnectivity() {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "connectivity.json");
    // A file that is missing or not valid JSON makes parse throw, which fails the calling test
    // instead of giving it empty settings.
    return nlohmann::json::parse(in);
}

struct BadConnectivityCase {
    const char* name;
    const char* field;            // set to the value
    // Null doubles as the removal marker, so a case cannot store a literal JSON null:
    // MissingAddress passes nullptr and the key is erased.
    nlohmann::json value;         // null: the field is removed
    const char* named = nullptr;  // the field the error names, when not the one set
};

class ConnectivityDataTest : public ::testing::TestWithParam<BadConnectivityCase> {};

// The game ships no check address: nothing leaves the device until the studio names its own server.
TEST(ConnectivityData, TheShippedFileLoadsAndAsksNoAddressOffTheDevice) {
    connectivity::ConnectivitySettings s;
    engine::DataReader::ReadValue(ShippedConnectivity(), "", s, "connectivity.json");
    EXPECT_TRUE(s.prober.address.empty());
    EXPECT_EQ(s.prober.expectedStatus, 204);
    // Strictly less: a timeout equal to the interval is refused too, as the
    // TimeoutAsLongAsTheInterval case expects.
    EXPECT_LT(s.prober.timeoutSeconds, s.prober.checkIntervalSeconds);
}

TEST(ConnectivityData, AnEmptyAddressAndHttpToThisMachinePass) {
    for (const char* address : {"", "http://127.0.0.1:8080/check", "http://localhost/check"}) {
        auto json = ShippedConnectivity();
        json["address"] = address;
        connectivity::ConnectivitySettings s;
        EXPECT_NO_THROW(engine::DataReader::ReadValue(json, "", s, "connectivity.json")) << address;
    }
}

TEST_P(ConnectivityDataTest, ABadFieldStopsTheStartNamingTheFileAndTheField) {
    auto json = ShippedConnectivity();
    if (GetParam().value.is_null()) {
        json.erase(GetParam().field);
    } else {
        json[GetParam().field] = GetParam().value;
    }
    connectivity::ConnectivitySettings s;
    try {
        engine::DataReader::ReadValue(json, "", s, "connectivity.json");
        // FAIL returns from the test without throwing, so the catch below sees only what ReadValue
        // throws. An exception of a type other than DataError escapes it and fails the test as
        // well.
        FAIL() << "accepted";
    } catch (const engine::DataError& e) {
        EXPECT_EQ(e.File(), "connectivity.json");
        EXPECT_EQ(e.Field(), GetParam().named ? GetParam().named : GetParam().field);
    }
}

// The other fields keep their shipped values, so the cases with 30 and 120 depend on the interval
// and longest retry in the shipped file. The last argument turns each case's name into the test's
// suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConnectivityDataTest,
    ::testing::Values(BadConnectivityCase{"PlainHttp", "address", "http://example.com/generate_204"},
                      BadConnectivityCase{"HttpLookingLikeLoopback", "address",
                                          "http://127.0.0.1.example.com/x"},
                      BadConnectivityCase{"NoScheme", "address", "example.com/generate_204"},
                      BadConnectivityCase{"NoHost", "address", "https:///generate_204"},
                      BadConnectivityCase{"Space", "address", "https://example.com/a b"},
                      BadConnectivityCase{"MissingAddress", "address", nullptr},
                      BadConnectivityCase{"NoStatus", "expectedStatus", 0},
                      BadConnectivityCase{"ZeroInterval", "checkIntervalSeconds", 0, "checkIntervalSeconds"},
                      BadConnectivityCase{"NegativeTimeout", "timeoutSeconds", -1},
                      BadConnectivityCase{"ZeroRetry", "retryMinSeconds", 0},
                      BadConnectivityCase{"ZeroLongestRetry", "retryMaxSeconds", 0},
                      BadConnectivityCase{"TimeoutAsLongAsTheInterval", "timeoutSeconds", 30},
                      BadConnectivityCase{"ShortestRetryAboveTheLongest", "retryMinSeconds", 120},
                      BadConnectivityCase{"TextForANumber", "retryMaxSeconds", "long"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::testing
