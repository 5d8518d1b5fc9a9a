/*
 * Reads the shipped consent settings through DataReader and checks the privacy policy address in
 * them. One test takes the data as shipped; the other spoils that single field in a fresh copy and
 * expects a DataError naming the file and the field.
 */
#include "engine/core/DataReader.h"
#include "game/services/ConsentSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {
namespace {

nlohmann::json ShippedConsent() {
    std::ifstream in(std::filesystem::path(TT_DATA_DIR) / "consent.json");
    return nlohmann::json::parse(in);
}

TEST(ConsentData, TheShippedPrivacyPolicyIsAnHttpsAddress) {
    services::ConsentSettings s;
    engine::DataReader::ReadValue(ShippedConsent(), "", s, "consent.json");
    // rfind from position 0 can match only at the very start, so 0 means the address has that
    // prefix.
    EXPECT_EQ(s.privacyPolicyUrl.rfind("https://", 0), 0u) << s.privacyPolicyUrl;
}

// An address the opener would refuse stops the start, so the link can never do nothing in play.
TEST(ConsentData, AnAddressTheOpenerRefusesStopsTheStartNamingTheField) {
    for (const nlohmann::json& value :
         {nlohmann::json(""), nlohmann::json("http://tidytrio.example/privacy"), nlohmann::json("https://"),
          nlohmann::json("https:///privacy"), nlohmann::json("https://tidytrio.example/our privacy"),
          nlohmann::json("file:///etc/passwd"), nlohmann::json(7), nlohmann::json()}) {
        auto json = ShippedConsent();
        if (value.is_null()) {
            // A null in the list stands for a missing field: the key is erased, not set to null.
            json.erase("privacyPolicyUrl");
        } else {
            json["privacyPolicyUrl"] = value;
        }
        services::ConsentSettings s;
        try {
            engine::DataReader::ReadValue(json, "", s, "consent.json");
            // Reached only when the read did not throw; the failure is not fatal, so the remaining
            // values still run.
            ADD_FAILURE() << "accepted " << value;
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "consent.json") << value;
            EXPECT_EQ(e.Field(), "privacyPolicyUrl") << value;
        }
    }
}

}  // namespace
}  // namespace game::testing
