#include "Platform/URLConnection/URLText.h"

#include <gtest/gtest.h>

TEST(URLText, UserInformationIsTakenOutAndEverythingElseKept)
{
    const struct
    {
        const char* url;
        bool hasUser;
        const char* user;
        const char* password;
        const char* without;
    } cases[] = {
        {"http://me:secret@host:8080/a/b?x=1&y=@#frag", true, "me", "secret",
         "http://host:8080/a/b?x=1&y=@#frag"},
        {"https://me@host", true, "me", "", "https://host"},
        {"https://m%40e:p%3Aw@host/", true, "m@e", "p:w", "https://host/"},
        {"http://host/path@notuser", false, "", "", "http://host/path@notuser"},
        {"file:///tmp/a", false, "", "", "file:///tmp/a"},
        {"not a url", false, "", "", "not a url"},
    };
    for (const auto& c : cases)
    {
        const URLUserInfo info = SplitURLUserInfo(c.url);
        EXPECT_EQ(info.hasUser, c.hasUser) << c.url;
        EXPECT_EQ(info.user, c.user) << c.url;
        EXPECT_EQ(info.password, c.password) << c.url;
        EXPECT_EQ(info.urlWithoutUserInfo, c.without) << c.url;
    }
}

TEST(URLText, SchemeNeedsALetterFirstAndSchemeCharacters)
{
    EXPECT_EQ(URLScheme("HTTP://x"), "HTTP");
    EXPECT_EQ(URLScheme("svn+ssh://x"), "svn+ssh");
    EXPECT_EQ(URLScheme("1http://x"), "");
    EXPECT_EQ(URLScheme("/just/a/path"), "");
}

TEST(URLText, SecretsTravelOnlyOverHttpsOrToLoopback)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://service.example/v1", true},
        {"HTTPS://service.example", true},
        {"http://127.0.0.1:8080/v1", true},
        {"http://127.10.0.3", true},
        {"http://localhost:80/", true},
        {"http://[::1]:8080/x", true},
        {"http://user@127.0.0.1/", true},
        {"http://service.example/v1", false},
        {"http://127.0.0.1.service.example/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0/", false},
        {"http://127.0.0.256/", false},
        {"http://localhost.example/", false},
        {"http://127.0.0.1@service.example/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(SecretMayTravelTo(url), allowed) << url;
}

TEST(URLText, PercentEncodingKeepsOnlyUnreservedBytesAndDecodesBack)
{
    const std::string text = "a b&c=d/é~_.-%";
    EXPECT_EQ(PercentEncoded(text), "a%20b%26c%3Dd%2F%C3%A9~_.-%25");
    EXPECT_EQ(PercentDecoded(PercentEncoded(text)), text);
    // A '%' without two hex digits is kept.
    EXPECT_EQ(PercentDecoded("100%+%4"), "100%+%4");
}
