/*
 * Turns one post into a sign-in check and an open feed dialog. PostOnWall makes the client if
 * needed, fills it from the credential store through LoadStoredSignIn, asks for a login if that
 * did not yield a valid session, and opens the dialog without waiting. The login's answer comes
 * later through DidLogin, which writes the client's token and expiry to the same store, so a later
 * post, even in another process, can skip the login. The client must exist before LoadStoredSignIn
 * or DidLogin runs, as both use it unchecked.
 */
#include "Assets/Plugins/iOS/SocialFeedIntegration.h"

#include "Assets/Plugins/iOS/SocialFeedSettings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Security/CredentialStore.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/OpenURL.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
constexpr const char* kGameTitle = "Morrowcart: Long Haul";
constexpr const char* kPermission = "publish_stream";
constexpr const char* kFeedDialog = "feed";

// An earlier installation kept the expiry as seconds since 1970 (the user defaults have no dates).
std::optional<CredentialDate> LegacyDate(const std::optional<UserDefaultsValue>& value)
{
    if (!value)
        return std::nullopt;
    return std::visit(
        [](const auto& held) -> std::optional<CredentialDate>
        {
            using Held = std::decay_t<decltype(held)>;
            // Bool is an unsigned type to the type traits, so without this test a stored true
            // would become the date one second after 1970.
            if constexpr (std::is_same_v<Held, std::string> || std::is_same_v<Held, bool>)
                return std::nullopt;
            else if constexpr (std::is_floating_point_v<Held>)
            {
                // The bound keeps the cast to int64_t in range. Floor drops fractions downwards:
                // 1000.9 gives 1000 and -0.5 gives -1.
                if (!std::isfinite(held) || std::fabs(held) > 1e15)
                    return std::nullopt;
                return CredentialDate(std::chrono::seconds(static_cast<int64_t>(std::floor(held))));
            }
            else
            {
                // A larger unsigned value would turn negative in the cast and read as a date
                // before 1970.
                if constexpr (std::is_unsigned_v<Held>)
                    if (held > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                        return std::nullopt;
                return CredentialDate(std::chrono::seconds(static_cast<int64_t>(held)));
            }
        },
        *value);
}

// A problem is an error; that the sign-in lasts for this run only (no secret service) is a warning.
void ReportStoreProblem(CredentialStore& store)
{
    const std::string notice = store.TakeNotice();
    if (!notice.empty())
        WarningString(notice.c_str());
    const std::string problem = store.TakeProblem();
    if (!problem.empty())
        ErrorString(problem.c_str());
}
} // namespace

SocialFeedIntegration& SocialFeedIntegration::Inst()
{
    // Never destroyed: its client observes the notification center, which may go first at the exit.
    static SocialFeedIntegration* instance = new SocialFeedIntegration();
    return *instance;
}

void SocialFeedIntegration::PostOnWall(const std::string& caption, const std::string& description)
{
    const SocialFeedSettings settings = CurrentSocialFeedSettings();
    if (!settings.CanPost())
    {
        LogString("The feed post is not made: the social network's settings (MorrowcartSocialAppId, "
                  "MorrowcartSocialLoginAddress, MorrowcartSocialDialogAddress) are not set");
        return;
    }
    // The client keeps the identifier and addresses it was made with; changed settings reach it
    // only once SetClient has dropped it. The picture address is read anew for each post.
    if (!m_Client)
        m_Client = std::make_unique<SocialNetworkClient>(
            settings.appId, this, SocialNetworkAddresses{settings.loginAddress, settings.dialogAddress},
            [](const std::string& url) { return OpenURL(url); });

    // Loading comes before the check: a stored pair that is still current makes the session valid
    // and spares the player the login.
    LoadStoredSignIn(CredentialStore::Default());
    if (!m_Client->IsSessionValid())
        m_Client->Authorize({kPermission});

    QueryPairs parameters = {{"app_id", settings.appId},
                             {"picture", settings.pictureAddress},
                             {"name", kGameTitle},
                             {"caption", caption},
                             {"description", description}};
    // Opened even while a login is pending, so the player can already see the post.
    m_Client->Dialog(kFeedDialog, std::move(parameters), this);
}

void SocialFeedIntegration::LoadStoredSignIn(CredentialStore& store)
{
    store.Reload();
    ReportStoreProblem(store);
    std::optional<std::string> token = store.Text(kAccessTokenName);
    std::optional<CredentialDate> expiry = store.Date(kExpirationDateName);
    // Only a missing token leads to the user defaults; a stored token without an expiry is not
    // completed from there.
    if (!token)
    {
        UserDefaults& defaults = UserDefaults::Standard();
        const std::optional<UserDefaultsValue> legacyToken = defaults.ValueForKey(kAccessTokenName);
        const std::string* legacyText = legacyToken ? std::get_if<std::string>(&*legacyToken) : nullptr;
        const std::optional<CredentialDate> legacyExpiry =
            LegacyDate(defaults.ValueForKey(kExpirationDateName));
        if (legacyText != nullptr)
        {
            CredentialItems moved = {{kAccessTokenName, *legacyText}};
            if (legacyExpiry)
                moved.emplace(kExpirationDateName, *legacyExpiry);
            token = *legacyText;
            expiry = legacyExpiry ? legacyExpiry : expiry;
            // The defaults keep what they hold until the store holds it; an expiry that does not read stays.
            if (store.SetItems(moved))
            {
                defaults.RemoveValue(kAccessTokenName);
                if (legacyExpiry)
                    defaults.RemoveValue(kExpirationDateName);
                defaults.Synchronize();
            }
            ReportStoreProblem(store);
        }
    }
    // Half a pair is not handed over: a token without an expiry leaves the client as it was, and
    // PostOnWall then decides by the client's own state.
    if (token && expiry)
    {
        m_Client->SetAccessToken(*token);
        m_Client->SetExpirationDate(*expiry);
    }
}

void SocialFeedIntegration::DidLogin()
{
    CredentialStore& store = CredentialStore::Default();
    const std::optional<std::chrono::sys_seconds> expiry = m_Client->ExpirationDate();
    CredentialItems items = {{kAccessTokenName, m_Client->AccessToken()}};
    // A login without an expiry still stores its token, but LoadStoredSignIn will not use that
    // token without a date.
    if (expiry)
        items.emplace(kExpirationDateName, *expiry);
    store.SetItems(items);
    ReportStoreProblem(store);
}
