// Arbitrary bytes as the credential store's file and as the URL handed to the application after a login. The
// file's reader answers or refuses without throwing, and what it reads writes and reads back as the same
// items; the answer's reader signs in only with a token and lifetime within their bounds.
#include "Platform/Security/CredentialStore.h"
#include "Platform/SocialNetwork/LoginRedirect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr const char* kRedirect = "fb4711://authorize";
constexpr const char* kState = "0123456789abcdef0123456789abcdef";

void ReadAsCredentialFile(const std::string& text)
{
    CredentialItems items;
    std::string problem;
    if (!ParseCredentials(text, items, problem))
    {
        if (!items.empty() || problem.empty())
            std::abort();
        return;
    }
    const std::string written = SerializeCredentials(items);
    CredentialItems reread;
    if (!ParseCredentials(written, reread, problem) || reread != items ||
        SerializeCredentials(reread) != written)
        std::abort();
}

void ReadAsLoginAnswer(const std::string& url)
{
    const LoginAnswer answer = ReadLoginRedirect(url, kRedirect, kState);
    if (answer.kind != LoginAnswer::Kind::kSignedIn)
        return;
    const std::string& token = answer.accessToken;
    if (token.empty() || token.size() > kMaximumAccessTokenLength ||
        !std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c < 0x7f; }) ||
        answer.expiresIn.count() < 1 || answer.expiresIn > kMaximumTokenLifetime)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsCredentialFile(text);
    ReadAsLoginAnswer(text);
    // The bytes as what follows the redirect address, so that the pairs' reader sees them.
    ReadAsLoginAnswer(std::string(kRedirect) + "#" + text);
    ReadAsLoginAnswer(std::string(kRedirect) + "#state=" + kState + "&" + text);
    return 0;
}
