#pragma once
#include "Platform/GameKit/GKPlayer.h"
#include "Platform/UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GKLocalPlayer;

// The view controller the service's sign-in hands to the authenticate handler. The layer draws no view:
// CompleteSignIn stands for the player finishing the form, and asks the service again, which runs the
// handler again.
class GKSignInViewController : public UIViewController
{
public:
    explicit GKSignInViewController(std::weak_ptr<GKLocalPlayer> player) : m_Player(std::move(player)) {}

    void CompleteSignIn();

private:
    std::weak_ptr<GKLocalPlayer> m_Player;
};

// The player signed in on this device: one instance for the process. It signs in with the player's key of
// the settings; its facts change when a sign-in answers, on the GameKit queue, and may be read from any
// thread.
class GKLocalPlayer : public GKPlayer, public std::enable_shared_from_this<GKLocalPlayer>
{
public:
    using AuthenticateHandler = std::function<void(std::shared_ptr<UIViewController>, GKErrorPtr)>;
    using FriendsHandler = std::function<void(std::vector<std::string>, GKErrorPtr)>;

    static std::shared_ptr<GKLocalPlayer> LocalPlayer();

    GKLocalPlayer() : GKPlayer(PlayerRecord{}) {}

    bool IsAuthenticated() const;
    bool IsUnderage() const;
    std::string PlayerID() const override;
    std::string Alias() const override;

    // Whether the authenticate handler form exists; a player of the older kind answers false and signs in
    // only through AuthenticateWithCompletionHandler (tests switch it off to walk that path).
    bool RespondsToSetAuthenticateHandler() const;
    void SetRespondsToSetAuthenticateHandler(bool responds);

    // Installs the handler and signs in. The handler runs on the GameKit queue each time a sign-in answers:
    // with a GKSignInViewController when the service asks the player to sign in, else without one
    // (authenticated or not, with the error of a failed sign-in).
    void SetAuthenticateHandler(AuthenticateHandler handler);
    // The older form: signs in and runs the completion once; a service that asks for the sign-in form
    // gives the error kGKErrorNotAuthenticated, since this form has no view controller to show.
    void AuthenticateWithCompletionHandler(std::function<void(GKErrorPtr)> completion);

    // The IDs of the local player's friends.
    void LoadFriendsWithCompletionHandler(FriendsHandler handler) const;

    // Back to not signed in, without a handler: for tests, which share the one instance.
    void ForgetSignIn();

private:
    friend class GKSignInViewController;
    void SignIn(std::function<void(std::shared_ptr<UIViewController>, GKErrorPtr)> answer);
    void SignInWithInstalledHandler();

    mutable std::mutex m_Mutex;
    bool m_Authenticated = false;
    bool m_Underage = false;
    bool m_RespondsToSetAuthenticateHandler = true;
    std::string m_PlayerID;
    std::string m_Alias;
    AuthenticateHandler m_Handler;
};
