// The time-is-up offer is bound by path from the UI document: a node it needs that the document
// lacks stops the start, naming the node.
#include "engine/store/TempFolder.h"
#include "game/GameTestFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// Removes the node at a path of names below the game canvas; false when there is none.
bool RemoveNode(nlohmann::json& node, const std::vector<std::string>& names, size_t depth = 0) {
    // On a node without "children" this inserts a null, which iterates as empty, so a leaf ends
    // the search with false.
    auto& children = node["children"];
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->value("name", "") != names[depth]) {
            continue;
        }
        if (depth + 1 == names.size()) {
            // The erase invalidates the iterator, so the function returns at once.
            children.erase(it);
            return true;
        }
        // The search commits to the first child with the matching name; a later sibling of the
        // same name isn't tried.
        return RemoveNode(*it, names, depth + 1);
    }
    return false;
}

// The names start below the canvas, while the path carries the "Canvas/" prefix that the error is
// expected to report.
struct MissingNodeCase {
    std::vector<std::string> names;
    const char* path;
};

TEST(TimeIsUpViewBindingTest, AMissingNodeOfTheOfferStopsTheStartNamingIt) {
    const MissingNodeCase cases[] = {
        {{"TimeIsUpView"}, "Canvas/TimeIsUpView"},
        {{"TimeIsUpView", "CloseBtn"}, "Canvas/TimeIsUpView/CloseBtn"},
        {{"TimeIsUpView", "GetMoreBtnByAd"}, "Canvas/TimeIsUpView/GetMoreBtnByAd"},
        {{"TimeIsUpView", "GetMoreBtnByAd", "RewardText"}, "Canvas/TimeIsUpView/GetMoreBtnByAd/RewardText"},
        {{"TimeIsUpView", "GetMoreBtnByPurchase", "RewardText"},
         "Canvas/TimeIsUpView/GetMoreBtnByPurchase/RewardText"},
        {{"TimeIsUpView", "GetMoreBtnByPurchase", "CostText"},
         "Canvas/TimeIsUpView/GetMoreBtnByPurchase/CostText"},
    };
    engine::Log::SetConsoleEnabled(false);
    for (const MissingNodeCase& c : cases) {
        // Parsed afresh for each case, so exactly one node, with its subtree, is missing at a
        // time.
        nlohmann::json document = nlohmann::json::parse(std::ifstream(std::string(TT_DATA_DIR) + "/ui.json"));
        ASSERT_TRUE(RemoveNode(document["game"], c.names)) << c.path;
        engine::test::TempFolder overlay;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(overlay.Path() / "ui.json") << document.dump();
        // Loading stays outside the try: the expected error has to come from building the session,
        // and one thrown here fails the test.
        GameData data = GameData::Load(engine::DataFiles(TT_DATA_DIR, overlay.Path()));
        // The runtime and the store are declared before the session and so outlive it; the runtime
        // holds only a pointer to the store.
        engine::Runtime runtime;
        engine::MemoryPreferencesStore store;
        runtime.store = &store;
        try {
            GameSession session(runtime, std::move(data));
            ADD_FAILURE() << c.path << ": the scene was built";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.File(), "ui.json") << c.path;
            EXPECT_EQ(e.Field(), c.path);
        }
    }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game::testing
