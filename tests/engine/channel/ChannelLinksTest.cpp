/*
 * Checks which addresses are accepted as web links and how a links file with bad entries loads.
 * IsSafeUrl judges one string, and Load turns a file into links, leaving a rejected or missing one
 * blank and adding an error for it.
 */
#include <gtest/gtest.h>

#include "engine/channel/ChannelLinks.h"
#include "tests/engine/channel/TempDir.h"

namespace zb {
namespace {

TEST(ChannelLinksTest, OnlyPlainWebAddressesAreSafe) {
    // Accepted entries start with http or https and have something after the slashes. Other
    // schemes, leading or inner spaces, line breaks and quotes are refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://zipbrawl.example/privacy", true},
        {"http://zipbrawl.example/terms?lang=zh", true},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"  https://example.com", false},
    };
    for (auto& [url, safe] : cases) EXPECT_EQ(ChannelLinks::IsSafeUrl(url), safe) << url;
    // Length counts as well: this address has 3020 characters, none of them refused for its own
    // sake.
    EXPECT_FALSE(ChannelLinks::IsSafeUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(ChannelLinksTest, ABadLinkIsNamedAndDisabledWhileTheOthersLoad) {
    test::TempDir dir;
    dir.Write("links.json", R"({"privacyPolicyUrl": "https://zipbrawl.example/privacy",
                                "termsOfUseUrl": "ftp://zipbrawl.example/terms"})");
    std::vector<std::string> errors;
    auto links = ChannelLinks::Load(dir / "links.json", &errors);
    EXPECT_EQ(links.privacyPolicyUrl, "https://zipbrawl.example/privacy");
    EXPECT_EQ(links.termsOfUseUrl, "");
    EXPECT_EQ(links.moreGamesUrl, "");
    // One error is for the refused ftp scheme and one for the absent field, in that order; the
    // good link loads regardless.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("links.json: field 'termsOfUseUrl'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'moreGamesUrl' is missing"), std::string::npos) << errors[1];
}

TEST(ChannelLinksTest, ShippedLinksAreAllSafe) {
    std::vector<std::string> errors;
    auto links = ChannelLinks::Load(std::string(ZB_SOURCE_DATA) + "/channel/links.json", &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(links.privacyPolicyUrl.empty());
    EXPECT_FALSE(links.termsOfUseUrl.empty());
}

}  // namespace
}  // namespace zb
