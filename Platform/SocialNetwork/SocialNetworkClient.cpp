/*
 * Keeps a sign-in and runs two flows around it. For the login, Authorize stores a fresh state and
 * opens the browser; the answer arrives later as a notification, and TakeOpenedURL compares it
 * with that state before it changes the token and expiry. For the dialog, Dialog shows a view
 * whose buttons call back into the client, and post leads on to SendDialog, which adds the token
 * while the sign-in is valid. The delegates are held as plain pointers, so they must outlive their
 * use here.
 */
#include "Platform/SocialNetwork/SocialNetworkClient.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/SystemLog.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/URLConnection/URLConnection.h"
#include "Platform/URLConnection/URLText.h"

#include <random>

namespace
{
constexpr const char* kDialogSuccessAddress = "fbconnect://success";

// 128 random bits as hex: the state a login's answer must carry back.
std::string NewLoginState()
{
    static const char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string state;
    for (int word = 0; word < 4; ++word)
    {
        // Each word gives eight digits, highest four bits first (0x1a2b3c4d becomes "1a2b3c4d"),
        // so the state is 32 characters long.
        const uint32_t bits = source();
        for (int shift = 28; shift >= 0; shift -= 4)
            state += kHex[(bits >> shift) & 15];
    }
    return state;
}

// Replaces the value of the pair of that name, or appends the pair: the parameters are a dictionary.
void SetPair(QueryPairs& pairs, const std::string& name, const std::string& value)
{
    for (auto& [key, held] : pairs)
        if (key == name)
        {
            held = value;
            return;
        }
    pairs.emplace_back(name, value);
}

// The dialog's answer is not examined: the connection is left to finish on its own.
class UnexaminedAnswer : public URLConnectionDelegate
{
};
} // namespace

SocialNetworkClient::SocialNetworkClient(std::string appId, SocialNetworkClientDelegate* delegate,
                                         SocialNetworkAddresses addresses, SocialNetworkURLOpener opener)
    : m_AppId(std::move(appId)), m_Delegate(delegate), m_Addresses(std::move(addresses)),
      m_Opener(std::move(opener))
{
    NotificationCenter::Default().AddObserver(this, "kOxlenOnOpenURL",
                                              [this](const Notification& notification)
                                              {
                                                  const auto url = notification.userInfo.find("url");
                                                  if (url == notification.userInfo.end())
                                                      return;
                                                  // The pointer form of any_cast gives null for a
                                                  // value of another type, where the other form would
                                                  // throw.
                                                  if (const auto* text =
                                                          std::any_cast<std::string>(&url->second))
                                                      TakeOpenedURL(*text);
                                              });
}

SocialNetworkClient::~SocialNetworkClient()
{
    // The observer holds "this", so it must not outlive the client.
    NotificationCenter::Default().RemoveObserver(this);
    // The window was given a plain pointer to the dialog, which has to leave it before the member
    // is destroyed.
    if (m_Dialog)
        m_Dialog->RemoveFromSuperview();
}

bool SocialNetworkClient::IsSessionValid() const
{
    // Now is cut to whole seconds and the expiry must be later: with an expiry at second 100 the
    // session is valid at 99.9 and no longer at 100.0.
    return !m_AccessToken.empty() && m_ExpirationDate.has_value() &&
           *m_ExpirationDate >
               std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string SocialNetworkClient::RedirectAddress() const
{
    return "fb" + PercentEncoded(m_AppId) + "://authorize";
}

void SocialNetworkClient::Authorize(const std::vector<std::string>& permissions)
{
    // Stored before the browser is asked, so that an answer always finds the state to be compared
    // with.
    m_PendingLoginState = NewLoginState();
    const std::string address = LoginAddressFor(m_Addresses.loginAddress, m_AppId, RedirectAddress(),
                                                permissions, m_PendingLoginState);
    // The opener is tested before it is called, as calling an empty function throws. On a failure
    // the delegate hears of it before Authorize returns, and an earlier token stays as it was.
    if (m_Addresses.loginAddress.empty() || !m_Opener || !m_Opener(address))
    {
        SystemLog("The social network's login page could not be opened");
        m_PendingLoginState.clear();
        if (m_Delegate != nullptr)
            m_Delegate->DidNotLogin();
    }
}

void SocialNetworkClient::TakeOpenedURL(const std::string& url)
{
    const LoginAnswer answer = ReadLoginRedirect(url, RedirectAddress(), m_PendingLoginState);
    switch (answer.kind)
    {
    case LoginAnswer::Kind::kNotForTheClient:
        return;
    case LoginAnswer::Kind::kRefused:
        // The pending state is kept, so the real answer can still come after a stray one.
        SystemLog(
            "A login answer that does not answer the login the social network client started was ignored");
        return;
    case LoginAnswer::Kind::kFailed:
        m_PendingLoginState.clear();
        if (m_Delegate != nullptr)
            m_Delegate->DidNotLogin();
        return;
    case LoginAnswer::Kind::kSignedIn:
        // Each state is used up by one answer: the same URL handed in again finds no login waiting
        // and is refused.
        m_PendingLoginState.clear();
        m_AccessToken = answer.accessToken;
        m_ExpirationDate =
            std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()) +
            answer.expiresIn;
        // Told last, so that the delegate already sees the new token and expiry.
        if (m_Delegate != nullptr)
            m_Delegate->DidLogin();
        return;
    }
}

void SocialNetworkClient::Dialog(const std::string& name, QueryPairs parameters,
                                 SocialDialogDelegate* delegate)
{
    // Closing goes through the cancel button, so the earlier dialog's delegate is told as if the
    // player had cancelled.
    if (m_Dialog)
        m_Dialog->CancelButton().SendActionsForControlEvents(kUIControlEventTouchUpInside);
    m_ClosedDialog.reset();
    UIWindow* window = UIWindow::KeyWindow();
    if (window == nullptr)
    {
        SystemLog("The social network's dialog cannot be shown: there is no key window");
        if (delegate != nullptr)
            delegate->DialogDidNotComplete();
        return;
    }
    auto textOf = [&parameters](const char* key)
    {
        for (const auto& [field, value] : parameters)
            if (field == key)
                return value;
        return std::string();
    };
    // The name and parameters are copied, as the button is touched long after Dialog has returned.
    // The delegate is told once the request has been handed over, not when the network answers.
    auto onPost = [this, name, parameters, delegate]
    {
        CloseDialog();
        SendDialog(name, parameters);
        if (delegate != nullptr)
            delegate->DialogDidComplete();
    };
    auto onCancel = [this, delegate]
    {
        CloseDialog();
        if (delegate != nullptr)
            delegate->DialogDidNotComplete();
    };
    m_Dialog = std::make_unique<SocialDialogView>(window->Bounds(), textOf("caption"), textOf("description"),
                                                  std::move(onPost), std::move(onCancel));
    window->AddSubview(m_Dialog.get());
}

void SocialNetworkClient::CloseDialog()
{
    if (!m_Dialog)
        return;
    m_Dialog->RemoveFromSuperview();
    // The view is kept, not destroyed: the handler now running belongs to its button, and
    // destroying it would take away the captured values that the handler still needs. The move
    // leaves m_Dialog null, so ShownDialog already answers that none is shown.
    m_ClosedDialog = std::move(m_Dialog);
}

void SocialNetworkClient::SendDialog(const std::string& name, const QueryPairs& parameters)
{
    std::string address = m_Addresses.dialogAddress;
    if (address.empty())
        return;
    // Trailing slashes go first, so that the address and the name are joined by exactly one.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    address += "/" + PercentEncoded(name);
    QueryPairs query = parameters;
    // Set after the given parameters are copied, so that the client's own values win over given
    // ones.
    SetPair(query, "display", "touch");
    SetPair(query, "sdk", "2");
    SetPair(query, "redirect_uri", kDialogSuccessAddress);
    SetPair(query, "app_id", m_AppId);
    // The address is tested before the query is added; when the test fails the request still goes,
    // without the client's token.
    if (IsSessionValid() && SecretMayTravelTo(address))
        SetPair(query, "access_token", m_AccessToken);
    URLRequest request;
    request.url = address + "?" + QueryText(query);
    URLConnection::ConnectionWithRequest(request, std::make_shared<UnexaminedAnswer>());
}
