#pragma once
#include "Platform/URLConnection/URLConnection.h"

#include <cstddef>
#include <string>

// What a connection reads of a server's answer before its body: the header lines, the challenge of a 401 and
// the host the challenge names.

// Whether two header field names are the same, without regard to case.
bool SameFieldName(const std::string& a, const std::string& b);
// The value of the first field of the name, or null.
const std::string* FindHeaderField(const URLHeaderFields& fields, const std::string& name);

// One line of a received header block as libcurl hands it over, line end included: a status line ("HTTP/...")
// starts a new block, dropping the fields so far; "name: value" adds the field, its value trimmed, a repeated
// name joining its values with ", "; any other line (the empty line that ends the block) is passed over.
void ReadResponseHeaderLine(URLHeaderFields& fields, const char* text, size_t length);

// The method a WWW-Authenticate field asks for: "Basic" or "Digest" in any letter case, else the default.
URLAuthenticationMethod AuthenticationMethodOfChallenge(const std::string& field);

// The host of the URL a challenge came from; empty when libcurl cannot read the URL.
std::string ChallengeHost(const std::string& url);
