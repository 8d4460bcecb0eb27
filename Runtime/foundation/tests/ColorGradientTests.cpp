#include "Runtime/foundation/math/Gradient.h"

#include "support/TestTransfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
bool SameGradient(const GradientNEW& a, const GradientNEW& b)
{
    for (int k = 0; k < GradientNEW::kMaxKeys; ++k)
    {
        if (!(a.m_Keys[k] == b.m_Keys[k]) || a.m_ColorTimes[k] != b.m_ColorTimes[k] ||
            a.m_AlphaTimes[k] != b.m_AlphaTimes[k])
            return false;
    }
    return a.m_NumColorKeys == b.m_NumColorKeys && a.m_NumAlphaKeys == b.m_NumAlphaKeys;
}

std::vector<uint8_t> Write(GradientNEW& gradient)
{
    TestStreamWriter writer;
    gradient.Transfer(writer);
    return writer.bytes;
}

GradientNEW Read(const std::vector<uint8_t>& bytes, bool swapped)
{
    // Start from something other than the default, so that every field must come from the bytes.
    GradientNEW gradient;
    std::memset(static_cast<void*>(&gradient), 0x5A, sizeof(gradient));
    TestStreamReader reader(bytes, swapped);
    gradient.Transfer(reader);
    EXPECT_TRUE(reader.ReadAll());
    return gradient;
}

GradientNEW ThreeKeyGradient()
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(0x10, 0x20, 0x30, 0x40);
    gradient.m_Keys[1] = ColorRGBA32(0x11, 0x21, 0x31, 0x41);
    gradient.m_Keys[2] = ColorRGBA32(0x12, 0x22, 0x32, 0x42);
    gradient.m_ColorTimes[0] = 0x0102;
    gradient.m_ColorTimes[1] = 0x8000;
    gradient.m_ColorTimes[2] = 0xFFFF;
    gradient.m_AlphaTimes[0] = 0x0304;
    gradient.m_AlphaTimes[1] = 0xFEDC;
    gradient.m_NumColorKeys = 3;
    gradient.m_NumAlphaKeys = 2;
    return gradient;
}
} // namespace

TEST(ColorGradient, DefaultIsTwoOpaqueWhiteKeysAndRoundTripsIn68Bytes)
{
    GradientNEW gradient;
    EXPECT_EQ(gradient.m_Keys[0], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.m_Keys[7], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    EXPECT_EQ(gradient.m_ColorTimes[2], 0);
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);

    std::vector<uint8_t> bytes = Write(gradient);
    EXPECT_EQ(bytes.size(), 68u);
    EXPECT_TRUE(SameGradient(Read(bytes, false), gradient));
}

TEST(ColorGradient, WritesKeysInMemoryOrderThenTimesThenCounts)
{
    GradientNEW gradient = ThreeKeyGradient();
    std::vector<uint8_t> bytes = Write(gradient);
    ASSERT_EQ(bytes.size(), 68u);

    const std::vector<uint8_t> firstKeys = {0x10, 0x20, 0x30, 0x40, 0x11, 0x21,
                                            0x31, 0x41, 0x12, 0x22, 0x32, 0x42};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12), firstKeys);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.begin() + 36),
              (std::vector<uint8_t>{0x02, 0x01, 0x00, 0x80}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 48, bytes.begin() + 52),
              (std::vector<uint8_t>{0x04, 0x03, 0xDC, 0xFE}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 64, bytes.end()), (std::vector<uint8_t>{3, 2, 0, 0}));

    EXPECT_TRUE(SameGradient(Read(bytes, false), gradient));
}

TEST(ColorGradient, SwappedReadSwapsTimesButKeepsKeyBytes)
{
    // The same gradient stored in the other byte order: each 16-bit time reversed, keys and counts as they
    // are.
    GradientNEW gradient = ThreeKeyGradient();
    std::vector<uint8_t> bytes = Write(gradient);
    for (size_t offset = 32; offset < 64; offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
    EXPECT_TRUE(SameGradient(Read(bytes, true), gradient));

    // Key 0 stored as 10 20 30 40 and colour time 0 stored as 12 34 in a big-endian stream.
    std::vector<uint8_t> bigEndian(68, 0);
    const uint8_t key[] = {0x10, 0x20, 0x30, 0x40};
    std::memcpy(bigEndian.data(), key, 4);
    bigEndian[32] = 0x12;
    bigEndian[33] = 0x34;
    bigEndian[64] = 2;
    bigEndian[65] = 2;
    GradientNEW read = Read(bigEndian, true);
    EXPECT_EQ(read.m_Keys[0], ColorRGBA32(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(read.m_ColorTimes[0], 0x1234);
}

TEST(ColorGradient, ReadingRepairsKeyCounts)
{
    GradientNEW stored = ThreeKeyGradient();
    stored.m_NumColorKeys = 1;
    stored.m_NumAlphaKeys = 0;
    GradientNEW read = Read(Write(stored), false);
    EXPECT_EQ(read.m_NumColorKeys, 2);
    EXPECT_EQ(read.m_NumAlphaKeys, 2);
    EXPECT_EQ(read.m_Keys[1], ColorRGBA32(0x10, 0x20, 0x30, 0x40)); // key 0's colour and alpha
    EXPECT_EQ(read.m_ColorTimes[0], 0);
    EXPECT_EQ(read.m_ColorTimes[1], 65535);
    EXPECT_EQ(read.m_AlphaTimes[0], 0);
    EXPECT_EQ(read.m_AlphaTimes[1], 65535);
    EXPECT_EQ(read.m_Keys[2], stored.m_Keys[2]);

    // Only the colour keys missing: key 1 keeps its own alpha and alpha times.
    stored = ThreeKeyGradient();
    stored.m_NumColorKeys = 0;
    read = Read(Write(stored), false);
    EXPECT_EQ(read.m_Keys[1], ColorRGBA32(0x10, 0x20, 0x30, 0x41));
    EXPECT_EQ(read.m_AlphaTimes[1], 0xFEDC);

    // More keys than there is room for are cut down to eight.
    stored = ThreeKeyGradient();
    stored.m_NumColorKeys = 200;
    stored.m_NumAlphaKeys = 9;
    read = Read(Write(stored), false);
    EXPECT_EQ(read.m_NumColorKeys, 8);
    EXPECT_EQ(read.m_NumAlphaKeys, 8);
}

TEST(ColorGradient, TypeTreeNamesEveryFieldWithMetaFlagOne)
{
    GradientNEW gradient;
    TestTypeTreeRecorder recorder;
    gradient.Transfer(recorder);

    const std::vector<std::string>& lines = recorder.lines;
    ASSERT_EQ(lines.size(), 8u * 2 + 8 + 8 + 2 + 1);
    EXPECT_EQ(lines[0], "key0 ColorRGBA v2 flags 1");
    EXPECT_EQ(lines[1], "  rgba unsigned int flags 1 size 4");
    EXPECT_EQ(lines[14], "key7 ColorRGBA v2 flags 1");
    EXPECT_EQ(lines[16], "ctime0 UInt16 flags 1 size 2");
    EXPECT_EQ(lines[23], "ctime7 UInt16 flags 1 size 2");
    EXPECT_EQ(lines[24], "atime0 UInt16 flags 1 size 2");
    EXPECT_EQ(lines[32], "m_NumColorKeys UInt8 flags 1 size 1");
    EXPECT_EQ(lines[33], "m_NumAlphaKeys UInt8 flags 1 size 1");
    EXPECT_EQ(lines[34], "align");
}
