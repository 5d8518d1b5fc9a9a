#pragma once

#include "app/bot/BotTestData.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::testing {

// The headless driver run the way the program runs it: a script file in a folder of the test's own,
// the dump read back. The small test levels unless a test gives other options.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        const auto* test = ::testing::UnitTest::GetInstance();
        folder =
            std::filesystem::temp_directory_path() /
            ("tt-headless-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        engine::Log::SetConsoleEnabled(true);
    }

    virtual EnvironmentOptions Environment() { return SmallLevels(); }

    // Runs the driver on the script lines and returns the dump it wrote at the end.
    nlohmann::json Run(const std::string& script) {
        const auto scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        HeadlessOptions options;
        options.environment = Environment();
        options.scriptFile = scriptFile.string();
        options.dumpFile = (folder / "dump.json").string();
        EXPECT_EQ(RunHeadless(options), 0);
        return Read("dump.json");
    }
    nlohmann::json Read(const std::string& name) {
        std::ifstream in(folder / name);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path folder;
};

}  // namespace app::testing
