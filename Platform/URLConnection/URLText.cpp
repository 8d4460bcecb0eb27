#include "Platform/URLConnection/URLText.h"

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

std::string PercentDecode(const std::string& text)
{
    std::string decoded;
    for (size_t index = 0; index < text.size(); ++index)
    {
        if (text[index] == '%' && index + 2 < text.size())
        {
            const int high = HexValue(text[index + 1]);
            const int low = HexValue(text[index + 2]);
            if (high >= 0 && low >= 0)
            {
                decoded += static_cast<char>(high * 16 + low);
                index += 2;
                continue;
            }
        }
        decoded += text[index];
    }
    return decoded;
}
} // namespace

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
    info.user = PercentDecode(userInfo.substr(0, colon));
    if (colon != std::string::npos)
        info.password = PercentDecode(userInfo.substr(colon + 1));
    info.urlWithoutUserInfo = url.substr(0, authorityStart) + url.substr(authorityStart + at + 1);
    return info;
}
