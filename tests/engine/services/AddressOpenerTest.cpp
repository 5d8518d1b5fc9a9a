/*
 * Checks which web addresses the opener lets through and what the local opener keeps of them. A
 * table of addresses goes through the static filter one by one; the local opener is then driven
 * through Open, where the answer, the kept record, the refusal count and the log have to agree.
 * The last test looks at which opener a new runtime holds.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AddressOpener.h"
#include "engine/services/LocalAddressOpener.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct AddressCase {
    const char* address;
    bool acceptable;
};

// Each row of the table below runs as a test of its own, and the address is streamed into a
// failure to show which row it was.
class AddressFilterTest : public ::testing::TestWithParam<AddressCase> {};

// Only an https address with a host and no spaces or control characters goes to the browser: no
// other scheme (a file, a program's own handler) and nothing an argument could be split at.
TEST_P(AddressFilterTest, OnlyHttpsWithAHostAndNoSpacesPasses) {
    EXPECT_EQ(AddressOpener::Acceptable(GetParam().address), GetParam().acceptable) << GetParam().address;
}

// The refused rows cover a missing host in several shapes: an empty one before a path, query,
// fragment or port, one after a user name, and a lone dot. Shell characters in a path pass, but a
// space, tab, newline or 0x7f does not, and an upper-case scheme is refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressFilterTest,
    ::testing::Values(
        AddressCase{"https://tidytrio.example/privacy", true}, AddressCase{"https://tidytrio.example", true},
        AddressCase{"https://tidytrio.example:8443/a?b=c#d", true},
        AddressCase{"https://user@tidytrio.example/", true}, AddressCase{"https://[::1]/x", true},
        AddressCase{"https://tidytrio.example/a;b&c=$(id)'x'", true}, AddressCase{"", false},
        AddressCase{"https://", false}, AddressCase{"https:///path", false}, AddressCase{"https://?q", false},
        AddressCase{"https://#x", false}, AddressCase{"https://:443/", false},
        AddressCase{"https://user@/x", false}, AddressCase{"https://./x", false},
        AddressCase{"http://tidytrio.example/", false}, AddressCase{"HTTPS://tidytrio.example/", false},
        AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
        AddressCase{"tidytrio.example/privacy", false}, AddressCase{" https://tidytrio.example/", false},
        AddressCase{"https://tidytrio.example/our privacy", false},
        AddressCase{"https://tidytrio.example/\t", false},
        AddressCase{"https://tidytrio.example/\nhttps://other.example/", false},
        AddressCase{"https://tidytrio.example/\x7f", false},
        AddressCase{"--help https://tidytrio.example/", false}));

TEST(LocalAddressOpenerTest, RecordsWhatItWouldOpenAndRefusesTheRestWithAWarning) {
    LogCapture log;
    LocalAddressOpener opener;
    EXPECT_TRUE(opener.Open("https://tidytrio.example/privacy"));
    EXPECT_FALSE(opener.Open("http://tidytrio.example/privacy"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().front(), "https://tidytrio.example/privacy");
    EXPECT_EQ(opener.RefusedCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "http://tidytrio.example/privacy"));
    // With the address opened above this makes 31 accepted ones, more than the record holds, so
    // the oldest drop out and the last, number 29, stays at the back.
    for (int i = 0; i < 30; ++i) {
        opener.Open("https://tidytrio.example/" + std::to_string(i));
    }
    EXPECT_EQ(opener.Opened().size(), AddressOpener::kKeptAddresses) << "the record keeps the last ones";
    EXPECT_EQ(opener.Opened().back(), "https://tidytrio.example/29");
}

// A run without a desktop opens nothing by default: the services start with the recording opener.
TEST(LocalAddressOpenerTest, TheServicesStartWithTheRecordingOpener) {
    Runtime runtime;
    // A dynamic_cast of a pointer gives null for another type, so this tells the concrete class
    // behind the interface.
    EXPECT_NE(dynamic_cast<LocalAddressOpener*>(&runtime.services.Addresses()), nullptr);
}

}  // namespace
}  // namespace engine
