/*
 * A digest is computed in three steps, the first failure ending the chain, and then written out as
 * text.
 */
#include "Runtime/platform_ios/Digests.h"

#include "Platform/CommonCrypto/Sha1Digest.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>

EngineString ComputeSHA1Hex(const void* bytes, size_t length)
{
    Sha1Digest digest;
    Sha1DigestBytes result;
    if (!digest.Init() || !digest.Update(bytes, length) || !digest.Final(result))
    {
        ErrorString("Could not compute a SHA-1 digest");
        return EngineString();
    }
    // Each snprintf writes two digits and a terminator that the next byte's digits overwrite; the
    // extra character holds the last terminator.
    char text[2 * result.size() + 1];
    for (size_t index = 0; index < result.size(); ++index)
        std::snprintf(text + 2 * index, 3, "%02x", result[index]);
    return EngineString(text, 2 * result.size());
}
