#include "Platform/CommonCrypto/Md5Digest.h"

#include <openssl/evp.h>

bool ComputeMd5Digest(const void* data, size_t length, Md5DigestBytes& digest)
{
    // An empty range may come with a null pointer; libcrypto is given a valid one then.
    static const uint8_t nothing = 0;
    unsigned int written = 0;
    return EVP_Digest(length == 0 ? &nothing : data, length, digest.data(), &written, EVP_md5(), nullptr) ==
               1 &&
           written == digest.size();
}
