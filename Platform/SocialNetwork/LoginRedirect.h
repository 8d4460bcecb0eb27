#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Name and value pairs of a URL's query, in order.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// "name=value" pairs joined by "&", names and values percent-encoded.
std::string QueryText(const QueryPairs& pairs);
// The pairs of a query or fragment text, names and values percent-decoded ("+" stays a plus sign).
QueryPairs ReadQueryPairs(const std::string& text);

// The login page's address with the client's identifier, the redirect address, the permissions (joined by
// commas), the token answer asked for and the state the answer must carry back.
std::string LoginAddressFor(const std::string& loginAddress, const std::string& appId,
                            const std::string& redirectAddress, const std::vector<std::string>& permissions,
                            const std::string& state);

// What the login answer, a URL handed to the application, says. The network answers in the client's own
// scheme: the redirect address followed by "#" (or "?") and "access_token", "expires_in" (seconds) and
// "state", or "error" when the player refused or the login failed.
struct LoginAnswer
{
    enum class Kind
    {
        kNotForTheClient, // another address: not an answer to this client
        kRefused,         // for the client, but not an answer to the login it started, or malformed
        kFailed,          // the network's answer: no sign-in (refused, cancelled or failed)
        kSignedIn,
    };
    Kind kind = Kind::kNotForTheClient;
    std::string accessToken;
    std::chrono::seconds expiresIn{0};
};

// The longest token and the longest lifetime an answer may carry.
constexpr size_t kMaximumAccessTokenLength = 4096;
constexpr std::chrono::seconds kMaximumTokenLifetime{10LL * 366 * 24 * 60 * 60};

// Reads the URL as an answer to the login that was started with the state. An answer is trusted only when
// its state is that login's (no other program can make the client take a token of its choosing), its token is
// 1 to 4096 visible ASCII characters and its lifetime a decimal number of seconds from 1 to ten years.
LoginAnswer ReadLoginRedirect(const std::string& url, const std::string& redirectAddress,
                              const std::string& expectedState);
