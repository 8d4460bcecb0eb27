/*
 * Shows a web page with a Close button over the key window and resumes the player when the button
 * is pressed. The controller owns both views for its whole life; load puts them on the window, and
 * action takes them off. Load failures come back through the web view's delegate call and are
 * shown as a page in the same view.
 */
#include "Classes/WebViewController.h"

#include "Classes/ShellPlayerPause.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"

namespace
{
constexpr uint32_t kControlStateNormal = 0;
constexpr uint32_t kControlEventTouchUpInside = 64;
constexpr int32_t kButtonTypeRoundedRect = 1;

void SetStatusBarHidden(bool hidden)
{
    if (UIApplication* application = UIApplication::SharedApplication())
        application->SetStatusBarHidden(hidden);
}
} // namespace

// Each input character is looked at once, so the ampersands written here are not escaped again.
// The reserve is only a lower bound: R&D grows from three characters to seven.
std::string EscapeHTML(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

WebViewController::WebViewController()
    : m_webView(std::make_unique<UIWebView>(CGRect{{0.0, 16.0}, {320.0, 432.0}})),
      m_closeButton(UIButton::ButtonWithType(kButtonTypeRoundedRect))
{
    m_webView->SetBackgroundColor(UIColor::White());
    m_webView->SetScalesPageToFit(true);
    m_webView->SetDelegate(this);

    // The frames stack without overlap: the page covers 16 to 448 (16 + 432) and the button 448 to
    // 480.
    m_closeButton->SetFrame({{0.0, 448.0}, {320.0, 32.0}});
    m_closeButton->SetTitle("Close", kControlStateNormal);
    m_closeButton->SetBackgroundColor(UIColor::Clear());
    // The handler captures this, so the controller must stay at its address while the button can
    // fire.
    m_closeButton->AddTarget([this](UIButton& button) { action(button); }, kControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
}

void WebViewController::load(const std::string& url)
{
    // Without a key window nothing is added, yet the status bar is still shown and the request
    // still made.
    if (UIWindow* window = UIWindow::KeyWindow())
    {
        window->AddSubview(m_webView.get());
        window->AddSubview(m_closeButton.get());
    }
    SetStatusBarHidden(false);
    m_webView->LoadRequest(url);
}

void WebViewController::action(UIButton&)
{
    // The views are detached but not destroyed, so load can show them again.
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
    SetStatusBarHidden(true);
    PlayerSetPaused(false);
}

// The error page leaves the Close button in place, and the player is not resumed until it is
// pressed.
void WebViewController::webViewDidFailLoadWithError(UIWebView& webView,
                                                    const std::string& localizedDescription)
{
    // The description may hold text from the page's server: it is escaped so that it stays text.
    webView.LoadHTMLString("<html><center><font size=+5 color='red'>An error occurred:<br>" +
                               EscapeHTML(localizedDescription) + "</font></center></html>",
                           "");
}
