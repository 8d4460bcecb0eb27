/*
 * Checks which texts OpenURL hands to the desktop's opener and which it refuses. A recording
 * starter stands in for launching a program, so accepted texts show up as argument lists, while
 * refused ones leave a console message and no start.
 */
#include "Runtime/platform_ios/OpenURL.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
std::vector<std::vector<std::string>> s_Started;

bool CaptureArguments(const std::vector<std::string>& arguments)
{
    s_Started.push_back(arguments);
    return true;
}
} // namespace

TEST(OpenURL, StartsTheOpenerWithTheUrlAsOneArgumentAndRefusesOtherTexts)
{
    s_Started.clear();
    SetProgramStarterForOpenURL(&CaptureArguments);

    // Shell characters stay inside the one argument.
    EXPECT_TRUE(OpenURL("https://example.org/a b;rm -rf ~"));
    EXPECT_TRUE(OpenURL("mailto:someone@example.org"));
    EXPECT_THAT(s_Started, ElementsAre(ElementsAre("xdg-open", "https://example.org/a b;rm -rf ~"),
                                       ElementsAre("xdg-open", "mailto:someone@example.org")));

    // Most of these lack a proper scheme: nothing before the colon, or a dash, digit or space
    // where a letter has to be. "http:" has nothing after its scheme, and the last text contains a
    // line break.
    for (const char* refused : {"", "--help", "-https://example.org", "example.org/page", "/etc/passwd",
                                ":nothing", "1http://x", "http:", "ht tp://x", "http://x\n-y"})
    {
        ConsoleCapture capture;
        EXPECT_FALSE(OpenURL(refused)) << refused;
        EXPECT_THAT(capture.All(), HasSubstr("OpenURL refused")) << refused;
    }
    EXPECT_EQ(s_Started.size(), 2u);
    SetProgramStarterForOpenURL(nullptr);
}
