/*
 * Fails a web view's load with a message full of markup and checks that the error page shows it
 * escaped, loaded against an empty base URL.
 */
#include "Classes/WebViewController.h"
#include "support/ShellFixture.h"

TEST(WebViewController, AFailedLoadShowsTheErrorAsEscapedText)
{
    WebViewController web;
    web.webViewDidFailLoadWithError(*web.webView(), "No host <script>alert('x')</script> & more");
    EXPECT_EQ(web.webView()->HTML(), "<html><center><font size=+5 color='red'>An error occurred:<br>"
                                     "No host &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"
                                     "</font></center></html>");
    EXPECT_EQ(web.webView()->BaseURL(), "");
}
