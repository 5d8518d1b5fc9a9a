// The headless driver cleans a typed name with the UI's real fonts, as the window does, and its dump
// keeps the code of each flag it does not draw.
#include "app/headless/HeadlessRunTest.h"

#include <string>

namespace app::testing {
namespace {

class PlayerNameStepsTest : public HeadlessRunTest {};

nlohmann::json FlagsOf(const nlohmann::json& dump) {
    nlohmann::json flags = nlohmann::json::object();
    for (const auto& flag : dump.at("ui").at("flags")) {
        flags[flag.at("path").get<std::string>()] = flag.at("countryCode");
    }
    return flags;
}

TEST_F(PlayerNameStepsTest, TheTypedNameKeepsWhatTheFontsDrawAndTheDumpShowsTheFlagsCode) {
    const std::string open = (folder / "open.json").string();
    const auto dump = Run(R"({"do": "console", "line": "levels 1"}
{"do": "relaunch"}
{"do": "console", "line": "playerName"}
{"do": "wait", "seconds": 0.5}
{"do": "type", "text": "Li \u202e\u674e\u5a1c Na  "}
{"do": "wait", "seconds": 0.2}
{"do": "dump", "file": ")" +
                          open + R"("}
{"do": "click", "path": "Canvas/PlayerNameView/OkBtn"}
{"do": "wait", "seconds": 0.5}
)");
    EXPECT_EQ(FlagsOf(Read("open.json")).value("Canvas/PlayerNameView/Flag", ""), "us");
    EXPECT_EQ(dump.at("record").at("playerName"), "Li  Na");
    EXPECT_FALSE(FlagsOf(dump).contains("Canvas/PlayerNameView/Flag")) << "the prompt closed";
}

}  // namespace
}  // namespace app::testing
