#pragma once
#include "Platform/SocialNetwork/SocialNetworkClient.h"

#include <memory>
#include <string>

class CredentialStore;

// The names the access token and its expiry are kept under, in the credential store and, by earlier
// installations, in the user defaults.
inline constexpr const char* kAccessTokenName = "FBAccessTokenKey";
inline constexpr const char* kExpirationDateName = "FBExpirationDateKey";

// The game's feed posting: one instance for the process, holding the social network client, which it makes
// on the first post and keeps. It is the client's login delegate and the dialog's delegate. Main thread only.
class SocialFeedIntegration : public SocialNetworkClientDelegate, public SocialDialogDelegate
{
public:
    // The shared instance, made on first use.
    static SocialFeedIntegration& Inst();

    SocialNetworkClient* Client() const { return m_Client.get(); }
    void SetClient(std::unique_ptr<SocialNetworkClient> client) { m_Client = std::move(client); }

    // Opens the feed dialog for the post of the game's title with the caption and the description:
    // 1. makes the client when there is none yet (the settings' application identifier, this as delegate);
    // 2. reads the token and expiry from the credential store (taking a pair an earlier installation left in
    //    the user defaults, which moves into the store) and gives both to the client when both are there;
    // 3. starts the login (permission "publish_stream") unless the client's sign-in is valid, without
    //    waiting for it;
    // 4. and 5. opens the "feed" dialog with "app_id", "picture", "name", "caption" and "description".
    // Without the settings it logs one line and does nothing.
    void PostOnWall(const std::string& caption, const std::string& description);

    // The login succeeded: the client's token and expiry are stored at once.
    void DidLogin() override;
    // A failed or cancelled login stores nothing; the next post tries again.
    void DidNotLogin() override {}
    // The dialog's outcome is not examined.
    void DialogDidComplete() override {}
    void DialogDidNotComplete() override {}

private:
    SocialFeedIntegration() = default;

    void LoadStoredSignIn(CredentialStore& store);

    std::unique_ptr<SocialNetworkClient> m_Client;
};
