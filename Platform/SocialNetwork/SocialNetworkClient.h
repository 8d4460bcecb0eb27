#pragma once
#include "Platform/SocialNetwork/LoginRedirect.h"
#include "Platform/SocialNetwork/SocialDialogView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the network is: its login page and the address its dialogs are sent to ("<dialog address>/<name>").
struct SocialNetworkAddresses
{
    std::string loginAddress;
    std::string dialogAddress;
};

// Opens a URL in the desktop's browser; answers whether it was handed over.
using SocialNetworkURLOpener = std::function<bool(const std::string& url)>;

// Login results.
class SocialNetworkClientDelegate
{
public:
    virtual void DidLogin() = 0;
    virtual void DidNotLogin() = 0;

protected:
    ~SocialNetworkClientDelegate() = default;
};

// Dialog results: the post was sent, or the player cancelled (or no dialog could be shown).
class SocialDialogDelegate
{
public:
    virtual void DialogDidComplete() = 0;
    virtual void DialogDidNotComplete() = 0;

protected:
    ~SocialDialogDelegate() = default;
};

// The social network's client as the game's glue uses it: the sign-in state (an access token and its expiry),
// the login and the web dialog. Main thread only.
//
// The login opens the network's login page in the desktop's browser with the client's identifier, the
// permissions, the redirect address in the client's own scheme ("fb<identifier>://authorize") and a fresh
// random state. The answer comes back as a URL handed to the application (the shell's open-URL intake posts
// "kOxlenOnOpenURL" with it); the client takes it only when it answers the login it started (see
// ReadLoginRedirect), sets token and expiry and tells its delegate. A desktop handler for the scheme is not
// registered here, so on a desktop the answer arrives only where something hands it to the application.
//
// The dialog is SocialDialogView, shown over the key window. Post sends the dialog request: a GET of
// "<dialog address>/<name>" whose query holds the given parameters, then (set like a dictionary's keys, so a
// given "app_id" is replaced) "display" = "touch", "sdk" = "2",
// "redirect_uri" = the dialog's success address, "app_id" and, while the sign-in is valid, "access_token",
// which goes only to an https address or a loopback one (SecretMayTravelTo): over plain http across a network
// the request goes without it. Cancel sends nothing. The request's answer is not examined.
//
// What it does not do: no token refresh, no sign-out, no other dialogs than the one confirmation view, no
// page of the network is shown.
class SocialNetworkClient
{
public:
    SocialNetworkClient(std::string appId, SocialNetworkClientDelegate* delegate,
                        SocialNetworkAddresses addresses, SocialNetworkURLOpener opener);
    ~SocialNetworkClient();
    SocialNetworkClient(const SocialNetworkClient&) = delete;
    SocialNetworkClient& operator=(const SocialNetworkClient&) = delete;

    const std::string& AppId() const { return m_AppId; }
    const std::string& AccessToken() const { return m_AccessToken; }
    void SetAccessToken(std::string token) { m_AccessToken = std::move(token); }
    std::optional<std::chrono::sys_seconds> ExpirationDate() const { return m_ExpirationDate; }
    void SetExpirationDate(std::optional<std::chrono::sys_seconds> date) { m_ExpirationDate = date; }

    // True only with a token and an expiry date later than now.
    bool IsSessionValid() const;

    // Starts the login; the call does not wait for it. A login started again replaces the one before (its
    // answer is no longer taken).
    void Authorize(const std::vector<std::string>& permissions);
    // The address the network redirects the login's answer to.
    std::string RedirectAddress() const;

    // Shows the dialog over the key window (a dialog still shown is closed as cancelled first).
    void Dialog(const std::string& name, QueryPairs parameters, SocialDialogDelegate* delegate);
    // The dialog on screen, if any.
    SocialDialogView* ShownDialog() const { return m_Dialog.get(); }

private:
    void TakeOpenedURL(const std::string& url);
    void CloseDialog();
    void SendDialog(const std::string& name, const QueryPairs& parameters);

    std::string m_AppId;
    SocialNetworkClientDelegate* m_Delegate;
    SocialNetworkAddresses m_Addresses;
    SocialNetworkURLOpener m_Opener;
    std::string m_AccessToken;
    std::optional<std::chrono::sys_seconds> m_ExpirationDate;
    // The state of the login waiting for its answer; empty when none is.
    std::string m_PendingLoginState;
    std::unique_ptr<SocialDialogView> m_Dialog;
    // A dialog closed by one of its buttons goes when the next one opens or the client goes, as its button
    // is still sending its events.
    std::unique_ptr<SocialDialogView> m_ClosedDialog;
};
