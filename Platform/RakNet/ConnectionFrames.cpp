/*
 * Builds and parses the frames of a connection, each a kind byte followed by a body, and computes
 * the password proof with OpenSSL. The Encode functions and ParseConnectionFrame share one layout
 * and must change together. A proof is an HMAC over the challenge's nonce with the password as
 * key, so the response carries the proof in place of the password.
 */
#include "Platform/RakNet/ConnectionFrames.h"

#include "Platform/RakNet/MessageIdentifiers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>

namespace RakNet
{
namespace
{
constexpr size_t kGuidBytes = 8;

void AppendGuid(std::vector<unsigned char>& frame, const RakNetGUID& guid)
{
    // Highest byte first, the order in which ReadGuid shifts the bytes back in.
    for (int shift = 56; shift >= 0; shift -= 8)
        frame.push_back(static_cast<unsigned char>(guid.g >> shift));
}

RakNetGUID ReadGuid(const unsigned char* data)
{
    RakNetGUID guid{0};
    for (size_t index = 0; index < kGuidBytes; ++index)
        guid.g = (guid.g << 8) | data[index];
    return guid;
}

// ParseConnectionFrame refuses a verdict outside these four, so EncodeVerdictFrame must be given
// one of them.
bool IsVerdict(uint8_t value)
{
    return value == ID_CONNECTION_REQUEST_ACCEPTED || value == ID_ALREADY_CONNECTED ||
           value == ID_NO_FREE_INCOMING_CONNECTIONS || value == ID_INVALID_PASSWORD;
}
} // namespace

// The caller's buffer must hold length plus kUserDataFrameHeaderBytes bytes.
void WriteUserDataFrame(unsigned char* frame, const unsigned char* data, size_t length)
{
    frame[0] = static_cast<unsigned char>(FrameKind::UserData);
    std::copy(data, data + length, frame + kUserDataFrameHeaderBytes);
}

std::vector<unsigned char> EncodeUserDataFrame(const unsigned char* data, size_t length)
{
    std::vector<unsigned char> frame(length + kUserDataFrameHeaderBytes);
    WriteUserDataFrame(frame.data(), data, length);
    return frame;
}

std::vector<unsigned char> EncodeChallengeFrame(const RakNetGUID& guid, const ChallengeNonce& nonce)
{
    std::vector<unsigned char> frame{static_cast<unsigned char>(FrameKind::Challenge)};
    AppendGuid(frame, guid);
    frame.insert(frame.end(), nonce.begin(), nonce.end());
    return frame;
}

std::vector<unsigned char> EncodeResponseFrame(const RakNetGUID& guid, const PasswordProof& proof)
{
    std::vector<unsigned char> frame{static_cast<unsigned char>(FrameKind::Response)};
    AppendGuid(frame, guid);
    frame.insert(frame.end(), proof.begin(), proof.end());
    return frame;
}

std::vector<unsigned char> EncodeVerdictFrame(uint8_t verdict)
{
    return {static_cast<unsigned char>(FrameKind::Verdict), verdict};
}

// Fills in the kind and the fields that belong to it; the others keep their old values. When it
// answers false, the frame is unchanged.
bool ParseConnectionFrame(const unsigned char* data, size_t length, ConnectionFrame& frame)
{
    if (data == nullptr || length == 0)
        return false;
    const unsigned char* body = data + 1;
    const size_t bodyLength = length - 1;
    switch (static_cast<FrameKind>(data[0]))
    {
    case FrameKind::UserData:
        frame.kind = FrameKind::UserData;
        // Points into the caller's data without a copy, so the payload lives only as long as that
        // buffer. An empty payload is accepted.
        frame.payload = body;
        frame.payloadLength = bodyLength;
        return true;
    case FrameKind::Challenge:
        // The length must match exactly, so a truncated frame is refused before the copy and
        // trailing bytes are not ignored.
        if (bodyLength != kGuidBytes + frame.nonce.size())
            return false;
        frame.kind = FrameKind::Challenge;
        frame.guid = ReadGuid(body);
        std::memcpy(frame.nonce.data(), body + kGuidBytes, frame.nonce.size());
        return true;
    case FrameKind::Response:
        if (bodyLength != kGuidBytes + frame.proof.size())
            return false;
        frame.kind = FrameKind::Response;
        frame.guid = ReadGuid(body);
        std::memcpy(frame.proof.data(), body + kGuidBytes, frame.proof.size());
        return true;
    case FrameKind::Verdict:
        if (bodyLength != 1 || !IsVerdict(body[0]))
            return false;
        frame.kind = FrameKind::Verdict;
        frame.verdict = body[0];
        return true;
    }
    return false;
}

bool ComputePasswordProof(std::string_view password, const ChallengeNonce& nonce, PasswordProof& proof)
{
    static const unsigned char kNoKey = 0;
    // An empty view may have a null data pointer, which HMAC does not take as an empty key. The
    // length passed is still 0, so the stand-by byte is not read.
    const void* key = password.empty() ? static_cast<const void*>(&kNoKey) : password.data();
    unsigned int proofLength = 0;
    if (HMAC(EVP_sha256(), key, static_cast<int>(password.size()), nonce.data(), nonce.size(), proof.data(),
             &proofLength) == nullptr)
        return false;
    // HMAC with SHA-256 writes 32 bytes, so PasswordProof must have that size.
    return proofLength == proof.size();
}

bool ProofsEqual(const PasswordProof& left, const PasswordProof& right)
{
    // Takes the same time wherever the first difference lies, so the duration does not show how
    // much of a proof matched.
    return CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

bool DrawRandomBytes(unsigned char* output, size_t length)
{
    // On false the output must not be used as random data.
    return RAND_bytes(output, static_cast<int>(length)) == 1;
}
} // namespace RakNet
