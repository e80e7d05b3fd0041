/*
 * Checks which addresses UrlOpener accepts, what command line it builds and how the launched
 * program receives the address. IsAllowed and Arguments are tested without starting anything,
 * while the fixture's tests go through Open and real programs. Since the launcher runs detached,
 * the script creates a file named done as its last act, and the test polls for that before it
 * reads the output.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/platform/UrlOpener.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

struct UrlCase {
    const char* url;
    bool allowed;
};
// Names the case in test names.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << test::Label(c.allowed ? "ok_" : "no_", c.url);
}

class UrlAllowedTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlAllowedTest, OnlyPlainHttpAddresses) {
    EXPECT_EQ(UrlOpener::IsAllowed(GetParam().url), GetParam().allowed) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlAllowedTest,
                         ::testing::Values(UrlCase{"https://example.com/privacy", true},
                                           UrlCase{"http://example.com/terms?a=1&b=2", true},
                                           UrlCase{"https://example.com/a;b$(id)`x`",
                                                   true},  // odd but legal: it is never seen by a shell
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"-https://example.com", false}, UrlCase{"https://", false},
                                           UrlCase{"https://exa mple.com", false},
                                           UrlCase{"https://example.com/\n--flag", false}, UrlCase{"", false},
                                           UrlCase{"HTTPS://EXAMPLE.COM", false}));

// The prefix adds 10 characters, so the lengths tried are 2010 and 2110 and the limit lies between
// them.
TEST(UrlOpener, TooLongIsRefused) {
    EXPECT_TRUE(UrlOpener::IsAllowed("https://x/" + std::string(2000, 'a')));
    EXPECT_FALSE(UrlOpener::IsAllowed("https://x/" + std::string(2100, 'a')));
}

// Arguments does not filter: the space, which IsAllowed refuses, stays inside the one argument.
TEST(UrlOpener, ArgumentsAreTheLauncherThenTheAddressAlone) {
    UrlOpener o({.launcher = {"xdg-open"}});
    EXPECT_EQ(o.Arguments("https://a.b/c d"), (std::vector<std::string>{"xdg-open", "https://a.b/c d"}));
}

class UrlOpenerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zb_url_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The launcher runs detached; wait (bounded) for its output file.
    std::string ReadWhenWritten(const std::filesystem::path& f) {
        // Gives up after 500 waits of 10 ms, about 5 seconds. It waits for done and not for f,
        // because the shell creates f before printf has filled it. If f never appears, the result
        // is empty.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "done"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir;
};

// The address reaches the program as one argument, byte for byte: shell characters in it are
// never interpreted. The helper script receives it as $1 and only copies it.
TEST_F(UrlOpenerRunTest, AddressArrivesVerbatimAsOneArgument) {
    auto out = dir / "arg";
    auto marker = dir / "pwned";
    // Writes the argument count, a bar and the first argument, then creates done.
    std::string script =
        "printf '%s|%s' \"$#\" \"$1\" > '" + out.string() + "'; touch '" + (dir / "done").string() + "'";
    // After -c and the script, sh takes the next word as $0, so the address added behind it
    // becomes $1.
    UrlOpener o({.launcher = {"/bin/sh", "-c", script, "sh"}});
    // ${IFS} takes the place of spaces, which IsAllowed would refuse. A shell that evaluated the
    // address would create the marker file.
    std::string url =
        "https://example.com/x;touch${IFS}" + marker.string() + "$(touch${IFS}" + marker.string() + ")";
    ASSERT_TRUE(o.Open(url));
    EXPECT_EQ(ReadWhenWritten(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(UrlOpenerRunTest, RefusedAddressOrMissingProgramReportsFailure) {
    // A program that cannot be started must be reported by Open itself, even though launching is
    // detached.
    UrlOpener missing({.launcher = {"/nonexistent/zb-no-such-browser"}});
    EXPECT_FALSE(missing.Open("https://example.com"));
    // This launcher works, so the first failure below comes from the address alone.
    UrlOpener fine({.launcher = {"/bin/true"}});
    EXPECT_FALSE(fine.Open("file:///etc/passwd"));
    EXPECT_TRUE(fine.Open("https://example.com"));
    UrlOpener none({.launcher = {}});
    EXPECT_FALSE(none.Open("https://example.com"));
}

}  // namespace
}  // namespace zb
