/*
 * Splits, decodes and encodes URL text, and decides whether a URL may carry a secret.
 * SplitURLUserInfo takes the scheme from URLScheme, cuts the authority at the first '/', '?' or
 * '#', and passes user and password through PercentDecoded. SecretMayTravelTo does its own split
 * on a lower-cased copy and then compares the bare host with the loopback names. The functions
 * share no state; text that does not fit yields an empty, false or unchanged result.
 */
#include "Platform/URLConnection/URLText.h"

#include <algorithm>
#include <cctype>

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "127." followed by three decimal numbers of at most 255.
bool IsLoopbackIPv4(const std::string& host)
{
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 1;
    size_t position = 4;
    while (true)
    {
        const size_t end = host.find('.', position);
        const std::string part =
            host.substr(position, end == std::string::npos ? std::string::npos : end - position);
        // The size and digit tests come first because std::stoi throws on text without digits and
        // on numbers too large for an int.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (end == std::string::npos)
            break;
        position = end + 1;
    }
    return parts == 4;
}
} // namespace

std::string PercentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t index = 0; index < text.size(); ++index)
    {
        // Both digits must lie inside the text: "%4" at the end is copied as it stands, while
        // "%41" becomes 'A'.
        if (text[index] == '%' && index + 2 < text.size())
        {
            const int high = HexValue(text[index + 1]);
            const int low = HexValue(text[index + 2]);
            if (high >= 0 && low >= 0)
            {
                decoded += static_cast<char>(high * 16 + low);
                // Skips the two digits, and the loop's increment passes the '%', so output is not
                // decoded again: "%2541" gives "%41".
                index += 2;
                continue;
            }
        }
        decoded += text[index];
    }
    return decoded;
}

std::string URLScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::string();
    for (size_t index = 0; index < colon; ++index)
    {
        const unsigned char c = static_cast<unsigned char>(url[index]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return url.substr(0, colon);
}

URLUserInfo SplitURLUserInfo(const std::string& url)
{
    URLUserInfo info;
    info.urlWithoutUserInfo = url;
    const std::string scheme = URLScheme(url);
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0)
        return info;
    const size_t authorityStart = scheme.size() + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string authority =
        url.substr(authorityStart,
                   authorityEnd == std::string::npos ? std::string::npos : authorityEnd - authorityStart);
    const size_t at = authority.rfind('@');
    if (at == std::string::npos)
        return info;
    const std::string userInfo = authority.substr(0, at);
    const size_t colon = userInfo.find(':');
    info.hasUser = true;
    // The split comes before the decoding, so a "%3A" in the user name does not act as the
    // separator. Without a colon, substr takes the whole text.
    info.user = PercentDecoded(userInfo.substr(0, colon));
    if (colon != std::string::npos)
        info.password = PercentDecoded(userInfo.substr(colon + 1));
    info.urlWithoutUserInfo = url.substr(0, authorityStart) + url.substr(authorityStart + at + 1);
    return info;
}

std::string PercentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text)
    {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            encoded += static_cast<char>(c);
        else
        {
            encoded += '%';
            // '/' is 0x2F: the upper four bits give '2' and the lower four 'F', hence "%2F".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

bool SecretMayTravelTo(const std::string& url)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    const std::string scheme = Lowercase(url.substr(0, schemeEnd));
    if (scheme == "https")
        return true;
    if (scheme != "http")
        return false;
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = Lowercase(url.substr(authorityStart, authorityEnd == std::string::npos
                                                                     ? std::string::npos
                                                                     : authorityEnd - authorityStart));
    const size_t userEnd = authority.rfind('@');
    if (userEnd != std::string::npos)
        authority.erase(0, userEnd + 1);
    std::string host;
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        // An IPv6 host has colons of its own, so it is taken up to the bracket, brackets included,
        // as the comparison below expects.
        host = authority.substr(0, close + 1);
    }
    else
        host = authority.substr(0, authority.find(':'));
    return host == "localhost" || host == "[::1]" || IsLoopbackIPv4(host);
}
