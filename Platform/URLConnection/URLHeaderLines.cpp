/*
 * Collects response header lines into a list of fields and reads the authentication method and the
 * host of a challenge. ReadResponseHeaderLine is fed one line at a time, in the order received,
 * and keeps its state in the caller's list, so when several header blocks arrive only the last one
 * is left. Names are compared through SameFieldName both when adding and when looking up, so a
 * stored field is found whatever case either side uses.
 */
#include "Platform/URLConnection/URLHeaderLines.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>

namespace
{
std::string TrimmedLine(const char* text, size_t length)
{
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        --length;
    size_t start = 0;
    while (start < length && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return std::string(text + start, length - start);
}
} // namespace

bool SameFieldName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

const std::string* FindHeaderField(const URLHeaderFields& fields, const std::string& name)
{
    for (const auto& field : fields)
        if (SameFieldName(field.first, name))
            return &field.second;
    return nullptr;
}

void ReadResponseHeaderLine(URLHeaderFields& fields, const char* text, size_t length)
{
    // The length is tested first, since the text has no promised terminator. Clearing keeps an
    // interim "100 Continue" block out of the final answer's fields.
    if (length >= 5 && std::equal(text, text + 5, "HTTP/"))
    {
        fields.clear();
        return;
    }
    const std::string line = TrimmedLine(text, length);
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return;
    const std::string name = line.substr(0, colon);
    const std::string value = TrimmedLine(line.data() + colon + 1, line.size() - colon - 1);
    // A repeated field joins its values with a comma, as a dictionary of fields keeps one per name.
    for (auto& field : fields)
        if (SameFieldName(field.first, name))
        {
            field.second += ", " + value;
            return;
        }
    fields.emplace_back(name, value);
}

URLAuthenticationMethod AuthenticationMethodOfChallenge(const std::string& field)
{
    if (strncasecmp(field.c_str(), "Basic", 5) == 0)
        return URLAuthenticationMethod::kHTTPBasic;
    if (strncasecmp(field.c_str(), "Digest", 6) == 0)
        return URLAuthenticationMethod::kHTTPDigest;
    return URLAuthenticationMethod::kDefault;
}

std::string ChallengeHost(const std::string& url)
{
    std::string host;
    if (CURLU* parsed = curl_url())
    {
        char* hostText = nullptr;
        if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &hostText, 0) == CURLUE_OK)
            host = hostText;
        // libcurl allocates the host text, so it is freed here; curl_free accepts the null left
        // when parsing failed.
        curl_free(hostText);
        curl_url_cleanup(parsed);
    }
    return host;
}
