/*
 * Converts a view ID to text and to and from a bit-packed wire form of 16 or 32 bits. Write picks
 * the shortest layout whose ranges hold the values, and Read tells the layouts apart by their
 * leading bits, so the field widths and their order must stay the same in both.
 */
#include "Runtime/networking/NetworkViewID.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <cstdio>

namespace
{
constexpr RakNet::BitSize_t kShortFormBits = 16;
// What remains of a 32-bit form after its first two bits: the third prefix bit and 29 bits of
// payload.
constexpr RakNet::BitSize_t kLongFormBitsAfterPrefix = 30;

// The low bits of the value as the kit's right-aligned bit write of its little-endian bytes.
void WriteRaw(RakNet::BitStream& stream, uint32_t value, RakNet::BitSize_t bits)
{
    // Low byte first whatever the host's byte order: 1000 in 10 bits goes out as all of 0xE8, then
    // the low two bits of 0x03.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    stream.WriteBits(bytes, bits, true);
}

uint32_t ReadRaw(RakNet::BitStream& stream, RakNet::BitSize_t bits)
{
    // Zeroed because a 10-bit read fills only the first two bytes, while all four are combined
    // below.
    unsigned char bytes[4] = {};
    stream.ReadBits(bytes, bits, true);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (isSceneID != 0)
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", id, levelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %u", id);
    return text;
}

bool NetworkViewID::Write(RakNet::BitStream& stream) const
{
    if (isSceneID != 0)
    {
        if (id < 1024 && levelPrefix <= 15)
        {
            stream.Write0();
            stream.Write0();
            WriteRaw(stream, levelPrefix, 4);
            WriteRaw(stream, id, 10);
            return true;
        }
        // Scene ID 5 with prefix 16 lands here: the ID would fit in 10 bits, but the prefix needs
        // more than 4.
        if (id <= 16383 && levelPrefix <= 32767)
        {
            stream.Write1();
            stream.Write0();
            stream.Write0();
            WriteRaw(stream, levelPrefix, 15);
            WriteRaw(stream, id, 14);
            return true;
        }
    }
    else
    {
        if (id <= 16383)
        {
            stream.Write0();
            stream.Write1();
            WriteRaw(stream, id, 14);
            return true;
        }
        if (id <= 536870911)
        {
            stream.Write1();
            stream.Write0();
            stream.Write1();
            WriteRaw(stream, id, 29);
            return true;
        }
    }
    // Reached before any bit is written, so the stream is unchanged on failure.
    ErrorString(Format("The view ID '%s' lies outside the ranges a message can carry; it is not sent.",
                       ToString().c_str())
                    .c_str());
    return false;
}

bool NetworkViewID::Read(RakNet::BitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < kShortFormBits)
        return false;
    const RakNet::BitSize_t start = stream.GetReadOffset();
    bool longForm = false;
    bool second = false;
    stream.Read(longForm);
    stream.Read(second);
    if (!longForm)
    {
        if (second)
            id = ReadRaw(stream, 14);
        else
        {
            levelPrefix = ReadRaw(stream, 4);
            id = ReadRaw(stream, 10);
            isSceneID = 1;
        }
        return true;
    }
    // With 20 unread bits at the start, a long prefix leaves 18, fewer than the 30 needed, so the
    // rewind gives back the two bits already read.
    if (second || stream.GetNumberOfUnreadBits() < kLongFormBitsAfterPrefix)
    {
        stream.SetReadOffset(start);
        return false;
    }
    bool allocated = false;
    stream.Read(allocated);
    if (allocated)
        id = ReadRaw(stream, 29);
    else
    {
        levelPrefix = ReadRaw(stream, 15);
        id = ReadRaw(stream, 14);
        isSceneID = 1;
    }
    return true;
}
