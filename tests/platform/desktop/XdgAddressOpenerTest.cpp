// The desktop opener against a fake xdg-open placed first on PATH: a script that writes the
// arguments it was given to a file, one a line, after their count.
#include "platform/desktop/XdgAddressOpener.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

class XdgAddressOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        _folder =
            fs::temp_directory_path() / ("tt-xdg-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_folder / "bin");
        const char* path = std::getenv("PATH");
        _path = path ? path : "";
        ::setenv("PATH", ((_folder / "bin").string() + ":" + _path).c_str(), 1);
        ::setenv("TT_FAKE_XDG_OUT", Out().c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", _path.c_str(), 1);
        ::unsetenv("TT_FAKE_XDG_OUT");
        fs::remove_all(_folder);
        engine::Log::SetConsoleEnabled(true);
    }
    // Puts a fake xdg-open first on PATH: it writes its argument count and arguments, then exits
    // with `status`.
    void FakeOpener(int status) {
        const fs::path script = _folder / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > "
                                 "\"$TT_FAKE_XDG_OUT.tmp\"\n"
                              << "mv \"$TT_FAKE_XDG_OUT.tmp\" \"$TT_FAKE_XDG_OUT\"\n"
                              << "exit " << status << "\n";
        ::chmod(script.c_str(), 0755);
    }
    // Only this test's folder on PATH: no xdg-open anywhere.
    void NoOpenerOnPath() { ::setenv("PATH", (_folder / "bin").c_str(), 1); }
    std::string Out() const { return (_folder / "argv.txt").string(); }
    // What the fake wrote, once it has (empty after 10 s without it).
    std::string WaitForArguments() {
        for (int i = 0; i < 1000 && !fs::exists(Out()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(Out());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits for the opener's children to be reaped; false when one is still there after 10 s.
    static bool Reaped(XdgAddressOpener& opener) {
        for (int i = 0; i < 1000; ++i) {
            if (opener.Running() == 0) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    fs::path _folder;
    std::string _path;
};

// The address reaches xdg-open as its one argument, byte for byte: no shell splits or expands it.
TEST_F(XdgAddressOpenerTest, TheAddressIsTheOneArgumentUnchangedAndTheChildIsReaped) {
    FakeOpener(0);
    XdgAddressOpener opener;
    const std::string address = "https://tidytrio.example/privacy?a=1&b=$(touch${IFS}pwned);c='d'|e`f`";
    ASSERT_TRUE(opener.Open(address));
    EXPECT_EQ(WaitForArguments(), "1\n" + address + "\n");
    EXPECT_TRUE(Reaped(opener)) << "the child was left unreaped";
    EXPECT_FALSE(fs::exists("pwned"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().front(), address);
}

TEST_F(XdgAddressOpenerTest, ARefusedAddressStartsNothing) {
    FakeOpener(0);
    XdgAddressOpener opener;
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://tidytrio.example/a b"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Out()));
    EXPECT_EQ(opener.Running(), 0);
    EXPECT_EQ(opener.RefusedCount(), 2);
}

// Without xdg-open the open is a warning and nothing else changes: the next open still tries.
TEST_F(XdgAddressOpenerTest, AMissingOpenerIsAWarning) {
    NoOpenerOnPath();
    engine::LogCapture log;
    XdgAddressOpener opener;
    EXPECT_FALSE(opener.Open("https://tidytrio.example/privacy"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "xdg-open could not be started"));
    EXPECT_EQ(opener.FailedCount(), 1);
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_EQ(opener.Running(), 0);
}

// An xdg-open that finds no browser exits with a failure: reaped, and said on the next look.
TEST_F(XdgAddressOpenerTest, AFailedExitIsReapedAndLogged) {
    FakeOpener(3);
    XdgAddressOpener opener;
    ASSERT_TRUE(opener.Open("https://tidytrio.example/privacy"));
    EXPECT_FALSE(WaitForArguments().empty());
    engine::LogCapture log;
    EXPECT_TRUE(Reaped(opener));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ended with status 3"));
}

}  // namespace
}  // namespace platform::desktop
