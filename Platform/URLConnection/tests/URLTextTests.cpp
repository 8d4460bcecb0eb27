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
