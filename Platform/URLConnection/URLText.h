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
