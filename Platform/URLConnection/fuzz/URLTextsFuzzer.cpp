// Arbitrary bytes as a server's header block, handed over line by line as libcurl does, the challenge of its
// WWW-Authenticate field and the host it came from, and as a URL text: its scheme and its user information.
// Every field read has a name before the first colon, and is found by that name; the text without the user
// information is never longer than the text and keeps its scheme.
#include "Platform/URLConnection/URLHeaderLines.h"
#include "Platform/URLConnection/URLText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    URLHeaderFields fields;
    for (size_t start = 0; start < text.size();)
    {
        const size_t lineEnd = text.find('\n', start);
        const size_t end = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        ReadResponseHeaderLine(fields, text.data() + start, end - start);
        start = end;
    }
    for (const auto& [name, value] : fields)
    {
        if (name.empty() || name.find(':') != std::string::npos || FindHeaderField(fields, name) == nullptr)
            std::abort();
    }
    const std::string* challenge = FindHeaderField(fields, "WWW-Authenticate");
    AuthenticationMethodOfChallenge(challenge != nullptr ? *challenge : text);
    ChallengeHost(text);

    const std::string scheme = URLScheme(text);
    const URLUserInfo info = SplitURLUserInfo(text);
    if (text.compare(0, scheme.size(), scheme) != 0 || info.urlWithoutUserInfo.size() > text.size() ||
        info.urlWithoutUserInfo.compare(0, scheme.size(), scheme) != 0 ||
        (!info.hasUser && info.urlWithoutUserInfo != text))
        std::abort();
    return 0;
}
