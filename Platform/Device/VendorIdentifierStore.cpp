#include "Platform/Device/VendorIdentifierStore.h"

#include "Platform/Device/RandomUuid.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
bool IsUuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string UpperCaseUuidText(const UuidBytes& bytes)
{
    char text[37];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Writes the identifier line to a new temporary file beside the stored one and renames it over that one,
// so that the stored file is always either the old whole line or the new one: a crash or a full disk in
// the middle never leaves a cut identifier, which the next run would replace by another.
void StoreIdentifier(const std::string& file, const std::string& identifier)
{
    std::string temporary = file + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return;
    const std::string line = identifier + '\n';
    const bool written = write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                         fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0)
        std::remove(temporary.c_str());
}
} // namespace

std::string LoadOrCreateVendorIdentifier(const std::string& folder)
{
    const std::string file = folder.empty() ? std::string() : folder + "/vendor-identifier";
    if (!file.empty())
    {
        std::ifstream stored(file);
        std::string text;
        if (std::getline(stored, text) && IsUuidText(text))
            return text;
    }
    const std::optional<UuidBytes> uuid = CreateRandomUuid();
    if (!uuid.has_value())
        return std::string();
    const std::string identifier = UpperCaseUuidText(*uuid);
    if (!file.empty())
        StoreIdentifier(file, identifier);
    return identifier;
}
