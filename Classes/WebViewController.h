#pragma once
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWebView.h"

#include <memory>
#include <string>

// A page over the key window with a Close button under it; closing removes both, hides the status bar and
// resumes the player. A failed load shows the error in the page. Nothing in the shell makes one.
class WebViewController : public UIViewController, public UIWebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;

    // Shows the page and the button on the key window with the status bar, and asks for the URL.
    void load(const std::string& url);
    void action(UIButton& button);

    void webViewDidFailLoadWithError(UIWebView& webView, const std::string& localizedDescription) override;

    UIWebView* webView() const { return m_webView.get(); }
    UIButton* closeButton() const { return m_closeButton.get(); }

private:
    std::unique_ptr<UIWebView> m_webView;
    std::unique_ptr<UIButton> m_closeButton;
};

// The text with &, <, >, " and ' written as HTML character references.
std::string EscapeHTML(const std::string& text);
