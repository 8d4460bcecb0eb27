#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace RakNet
{
// What travels in one ENet packet between two peers of this kit: a frame kind byte, then the frame. A
// caller's message is a user-data frame; the other kinds are the connection handshake that runs once ENet has
// connected: the accepting side sends a challenge (its GUID and a fresh nonce), the connecting side answers
// with its GUID and the HMAC-SHA-256 of the nonce keyed with the password it was given, and the accepting
// side sends its verdict (accepted, already connected, no free connections or invalid password). The password
// itself never travels.
enum class FrameKind : uint8_t
{
    UserData = 0,
    Challenge = 1,
    Response = 2,
    Verdict = 3
};

using ChallengeNonce = std::array<uint8_t, 16>;
using PasswordProof = std::array<uint8_t, 32>;

struct ConnectionFrame
{
    FrameKind kind = FrameKind::UserData;
    // Challenge: the accepting side's GUID; response: the connecting side's.
    RakNetGUID guid;
    ChallengeNonce nonce{};
    PasswordProof proof{};
    // One of ID_CONNECTION_REQUEST_ACCEPTED, ID_ALREADY_CONNECTED, ID_NO_FREE_INCOMING_CONNECTIONS and
    // ID_INVALID_PASSWORD.
    uint8_t verdict = 0;
    // User data: the caller's bytes, inside the parsed buffer.
    const unsigned char* payload = nullptr;
    size_t payloadLength = 0;
};

// A user-data frame takes its data's length and this; WriteUserDataFrame fills that many bytes at frame.
constexpr size_t kUserDataFrameHeaderBytes = 1;
void WriteUserDataFrame(unsigned char* frame, const unsigned char* data, size_t length);
std::vector<unsigned char> EncodeUserDataFrame(const unsigned char* data, size_t length);
std::vector<unsigned char> EncodeChallengeFrame(const RakNetGUID& guid, const ChallengeNonce& nonce);
std::vector<unsigned char> EncodeResponseFrame(const RakNetGUID& guid, const PasswordProof& proof);
std::vector<unsigned char> EncodeVerdictFrame(uint8_t verdict);

// Answers false for anything that is not exactly one well-formed frame (unknown kind, wrong length, a verdict
// outside the four). Never reads outside the bytes given.
bool ParseConnectionFrame(const unsigned char* data, size_t length, ConnectionFrame& frame);

// HMAC-SHA-256 of the nonce, keyed with the password; false when libcrypto fails.
bool ComputePasswordProof(std::string_view password, const ChallengeNonce& nonce, PasswordProof& proof);
bool ProofsEqual(const PasswordProof& left, const PasswordProof& right);
// Fresh random bytes from libcrypto; false when it has none to give.
bool DrawRandomBytes(unsigned char* output, size_t length);
} // namespace RakNet
