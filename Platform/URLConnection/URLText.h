#pragma once
#include <string>

// The parts of a URL text that requests need, read without changing the text: the scheme, the user name
// and password of the user-information part (percent-decoded), and the text without that part, every
// other component (scheme, host, port, path, query, fragment) kept byte for byte.
struct URLUserInfo
{
    bool hasUser = false;
    std::string user;
    std::string password;
    std::string urlWithoutUserInfo;
};

// The scheme before the first ':' (letters, digits, '+', '-', '.', beginning with a letter), or empty.
std::string URLScheme(const std::string& url);
URLUserInfo SplitURLUserInfo(const std::string& url);

// The text with every byte but ASCII letters, digits and "-._~" percent-encoded (upper-case hex): safe as
// one segment of a URL path or as a name or value of a query.
std::string PercentEncoded(const std::string& text);
// The text with its "%XX" escapes decoded; a '%' without two hex digits after it stays as it is.
std::string PercentDecoded(const std::string& text);

// Whether a URL may carry a secret (a key, a token): https, or plain http to a loopback host (127.0.0.0/8,
// "localhost", [::1]), where nothing crosses a network in the clear.
bool SecretMayTravelTo(const std::string& url);
