/*
 * Checks how the folder for user data is picked from XDG_DATA_HOME and HOME, and which file inside
 * it holds the store. A table of cases drives one parameterized test: two guards put the case's
 * environment in place, the folder is asked for, and the guards then restore the old values. The
 * environment belongs to the whole process, so the guards must live until the check is done.
 */
#include "engine/store/UserDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable for the test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, since the text getenv points to may change with the next
            // setenv.
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct FolderCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    fs::path expected;  // empty: the current folder's .tidytrio

    friend void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }
};

class UserDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserDataFolderTest, FollowsTheXdgRulesThenHomeThenTheCurrentFolder) {
    ScopedEnvironment xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    // Worked out here and not in the table, because the fallback depends on the folder the test
    // runs in.
    fs::path expected = GetParam().expected.empty() ? fs::current_path() / ".tidytrio" : GetParam().expected;
    EXPECT_EQ(UserDataFolder(), expected);
}

// The last argument makes the case's name the suffix of the test name, so names must be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataFolderTest,
    ::testing::Values(FolderCase{"XdgWins", "/xdg/data", "/home/p", "/xdg/data/tidytrio"},
                      FolderCase{"XdgWithoutHome", "/xdg/data", nullptr, "/xdg/data/tidytrio"},
                      FolderCase{"EmptyXdgMeansUnset", "", "/home/p", "/home/p/.local/share/tidytrio"},
                      FolderCase{"RelativeXdgIsIgnored", "rel/data", "/home/p",
                                 "/home/p/.local/share/tidytrio"},
                      FolderCase{"HomeOnly", nullptr, "/home/p", "/home/p/.local/share/tidytrio"},
                      FolderCase{"EmptyHomeMeansUnset", nullptr, "", ""},
                      FolderCase{"Neither", nullptr, nullptr, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DefaultStoreFileTest, IsTheSqliteFileInsideTheFolder) {
    EXPECT_EQ(DefaultStoreFile("/xdg/data/tidytrio"), fs::path("/xdg/data/tidytrio/preferences.sqlite3"));
}

}  // namespace
}  // namespace engine
