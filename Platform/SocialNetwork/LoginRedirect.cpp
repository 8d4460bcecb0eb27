/*
 * Writes the address that starts a login and reads the URL that answers it. Both directions go
 * through the same name and value pairs: QueryText encodes them, ReadQueryPairs splits and decodes
 * them. The reader checks in a fixed order, first the address, then the state, then an error, and
 * last the token and its lifetime. Nothing is kept between calls, so the caller must hold the
 * state from one to the other.
 */
#include "Platform/SocialNetwork/LoginRedirect.h"

#include "Platform/URLConnection/URLText.h"

#include <algorithm>
#include <charconv>

namespace
{
// Refuses the space, control characters and DEL. Bytes from 0x80 fail as well, whether char is
// signed (they are negative) or not. An empty text passes, so the caller tests for that itself.
bool IsVisibleAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// The first pair of the name wins. The pointer leads into the pairs and lasts only as long as they
// do; null means absent, which differs from an empty value.
const std::string* Find(const QueryPairs& pairs, const std::string& name)
{
    for (const auto& [key, value] : pairs)
        if (key == name)
            return &value;
    return nullptr;
}

bool ReadLifetime(const std::string& text, std::chrono::seconds& lifetime)
{
    int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // The whole text must be the number: "3600" passes, while "3600s", "+3600" and a value too
    // large for 64 bits do not. The lifetime is left untouched on a refusal.
    if (text.empty() || error != std::errc() || stop != end || seconds < 1 ||
        seconds > kMaximumTokenLifetime.count())
        return false;
    lifetime = std::chrono::seconds(seconds);
    return true;
}
} // namespace

std::string QueryText(const QueryPairs& pairs)
{
    std::string text;
    for (const auto& [name, value] : pairs)
        text += (text.empty() ? "" : "&") + PercentEncoded(name) + "=" + PercentEncoded(value);
    return text;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. "a=1&&b&c=x=y" gives
// ("a", "1"), ("b", "") and ("c", "x=y"): empty pieces are dropped and only the first "=" divides.
QueryPairs ReadQueryPairs(const std::string& text)
{
    QueryPairs pairs;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty())
        {
            const size_t equals = piece.find('=');
            pairs.emplace_back(PercentDecoded(piece.substr(0, equals)),
                               equals == std::string::npos ? std::string()
                                                           : PercentDecoded(piece.substr(equals + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

std::string LoginAddressFor(const std::string& loginAddress, const std::string& appId,
                            const std::string& redirectAddress, const std::vector<std::string>& permissions,
                            const std::string& state)
{
    std::string scope;
    for (const std::string& permission : permissions)
        scope += (scope.empty() ? "" : ",") + permission;
    // An address that already has a query is continued with "&".
    const char separator = loginAddress.find('?') == std::string::npos ? '?' : '&';
    return loginAddress + separator +
           QueryText({{"client_id", appId},
                      {"redirect_uri", redirectAddress},
                      {"scope", scope},
                      {"response_type", "token"},
                      {"state", state}});
}

LoginAnswer ReadLoginRedirect(const std::string& url, const std::string& redirectAddress,
                              const std::string& expectedState)
{
    LoginAnswer answer;
    // The redirect address must end where the URL ends or at "#" or "?"; a longer word that merely
    // begins with it is another address.
    if (url.compare(0, redirectAddress.size(), redirectAddress) != 0 ||
        (url.size() > redirectAddress.size() && url[redirectAddress.size()] != '#' &&
         url[redirectAddress.size()] != '?'))
        return answer;
    // From here each early return means refused, unless a later step changes the kind.
    answer.kind = LoginAnswer::Kind::kRefused;
    const QueryPairs pairs =
        ReadQueryPairs(url.size() > redirectAddress.size() ? url.substr(redirectAddress.size() + 1) : "");
    const std::string* state = Find(pairs, "state");
    // An empty expected state means no login is waiting; without this test an answer with an empty
    // "state" would match it.
    if (expectedState.empty() || state == nullptr || *state != expectedState)
        return answer;
    // Looked at only after the state, so a stray URL with an "error" cannot end a login in
    // progress.
    if (Find(pairs, "error") != nullptr)
    {
        answer.kind = LoginAnswer::Kind::kFailed;
        return answer;
    }
    const std::string* token = Find(pairs, "access_token");
    const std::string* lifetime = Find(pairs, "expires_in");
    if (token == nullptr || token->empty() || token->size() > kMaximumAccessTokenLength ||
        !IsVisibleAscii(*token) || lifetime == nullptr || !ReadLifetime(*lifetime, answer.expiresIn))
        return answer;
    answer.kind = LoginAnswer::Kind::kSignedIn;
    answer.accessToken = *token;
    return answer;
}
