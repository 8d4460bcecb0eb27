#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

using Sha1DigestBytes = std::array<uint8_t, 20>;

// An incremental SHA-1 digest (FIPS 180-4), shaped after the platform's init, update and final calls and
// computed by OpenSSL's libcrypto. Init starts a new digest, Update feeds bytes, Final gives the 20 bytes
// and ends the digest; each answers false when libcrypto fails, after which Final gives no digest.
class Sha1Digest
{
public:
    Sha1Digest();
    ~Sha1Digest();
    Sha1Digest(const Sha1Digest&) = delete;
    Sha1Digest& operator=(const Sha1Digest&) = delete;

    bool Init();
    bool Update(const void* data, size_t length);
    bool Final(Sha1DigestBytes& digest);

private:
    struct evp_md_ctx_st* m_Context;
    bool m_Failed;
};
