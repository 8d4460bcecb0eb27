#include "Classes/WebViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "support/ShellFixture.h"

TEST_F(ShellTest, TheWebPageShowsOverTheKeyWindowAndClosingResumesThePlayer)
{
    OxlenAppController& controller = LaunchAndStart();
    UIApplication& application = *UIApplication::SharedApplication();
    application.SetStatusBarHidden(true);
    PlayerSetPaused(true);
    {
        WebViewController web;
        EXPECT_EQ(web.webView()->Frame().origin.y, 16.0);
        EXPECT_EQ(web.closeButton()->TitleForState(0), "Close");
        EXPECT_TRUE(web.webView()->ScalesPageToFit());

        web.load("https://example.org/help");
        EXPECT_EQ(web.webView()->Superview(), controller.window());
        EXPECT_EQ(web.closeButton()->Superview(), controller.window());
        EXPECT_FALSE(application.IsStatusBarHidden());
        EXPECT_EQ(web.webView()->RequestedURL(), "https://example.org/help");

        // Touching Close up inside removes both views, hides the status bar and resumes the player.
        web.closeButton()->SendActionsForControlEvents(64);
        EXPECT_EQ(web.webView()->Superview(), nullptr);
        EXPECT_EQ(web.closeButton()->Superview(), nullptr);
        EXPECT_TRUE(application.IsStatusBarHidden());
        EXPECT_FALSE(PlayerIsPaused());

        web.load("https://example.org/again");
    }
    // The controller's views leave the window with it.
    EXPECT_EQ(controller.window()->Subviews().size(), 1u);
}

TEST(WebViewController, AFailedLoadShowsTheErrorAsEscapedText)
{
    WebViewController web;
    web.webViewDidFailLoadWithError(*web.webView(), "No host <script>alert('x')</script> & more");
    EXPECT_EQ(web.webView()->HTML(), "<html><center><font size=+5 color='red'>An error occurred:<br>"
                                     "No host &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"
                                     "</font></center></html>");
    EXPECT_EQ(web.webView()->BaseURL(), "");
}
