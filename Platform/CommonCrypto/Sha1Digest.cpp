#include "Platform/CommonCrypto/Sha1Digest.h"

#include <openssl/evp.h>

Sha1Digest::Sha1Digest() : m_Context(EVP_MD_CTX_new()), m_Failed(true) {}

Sha1Digest::~Sha1Digest()
{
    EVP_MD_CTX_free(m_Context);
}

bool Sha1Digest::Init()
{
    m_Failed = m_Context == nullptr || EVP_DigestInit_ex(m_Context, EVP_sha1(), nullptr) != 1;
    return !m_Failed;
}

bool Sha1Digest::Update(const void* data, size_t length)
{
    if (m_Failed)
        return false;
    // An empty range may come with a null pointer; libcrypto is given nothing to read then.
    if (length == 0)
        return true;
    m_Failed = EVP_DigestUpdate(m_Context, data, length) != 1;
    return !m_Failed;
}

bool Sha1Digest::Final(Sha1DigestBytes& digest)
{
    if (m_Failed)
        return false;
    unsigned int length = 0;
    const bool done = EVP_DigestFinal_ex(m_Context, digest.data(), &length) == 1 && length == digest.size();
    // The digest has ended either way; a new one needs Init.
    m_Failed = true;
    return done;
}
