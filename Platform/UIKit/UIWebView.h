#pragma once
#include "Platform/UIKit/UIView.h"

#include <string>

class UIWebView;

class UIWebViewDelegate
{
public:
    virtual ~UIWebViewDelegate() = default;
    virtual void webViewDidStartLoad(UIWebView&) {}
    virtual void webViewDidFinishLoad(UIWebView&) {}
    virtual void webViewDidFailLoadWithError(UIWebView&, const std::string& localizedDescription) = 0;
};

// A web page view. This platform has no web engine: the view keeps the request or the HTML text it is
// given and its settings, loads nothing, shows nothing and never calls its delegate itself.
class UIWebView : public UIView
{
public:
    using UIView::UIView;

    bool ScalesPageToFit() const { return m_ScalesPageToFit; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    UIWebViewDelegate* Delegate() const { return m_Delegate; }
    void SetDelegate(UIWebViewDelegate* delegate) { m_Delegate = delegate; }

    void LoadRequest(const std::string& url) { m_RequestedURL = url; }
    void LoadHTMLString(const std::string& html, const std::string& baseURL)
    {
        m_HTML = html;
        m_BaseURL = baseURL;
    }
    const std::string& RequestedURL() const { return m_RequestedURL; }
    const std::string& HTML() const { return m_HTML; }
    const std::string& BaseURL() const { return m_BaseURL; }

private:
    bool m_ScalesPageToFit = false;
    UIWebViewDelegate* m_Delegate = nullptr;
    std::string m_RequestedURL;
    std::string m_HTML;
    std::string m_BaseURL;
};
