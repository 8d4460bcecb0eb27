#pragma once
#include <string>

// The identifier of this installation for its vendor: a random UUID text ("XXXXXXXX-XXXX-4XXX-...",
// upper-case) made once and kept in the file "vendor-identifier" of the given folder, so that it stays
// the same across runs. When the folder is empty or the file cannot be written the new identifier is
// answered all the same; when no random bytes can be had the answer is empty, so it is asked again.
std::string LoadOrCreateVendorIdentifier(const std::string& folder);
