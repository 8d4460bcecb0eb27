/*
 * Checks how colours, gradients, spherical harmonics and animation curves are stored. Each value
 * type is written and compared with an image or float list built by hand, and described as a type
 * tree whose lines are compared as text; gradients and curves are also read back in both byte
 * orders. ThreeKeyGradient and TwoKeyCurve supply sample values, and GradientImage and
 * TwoKeyCurveImage the expected bytes. The last test runs the four types through a reference visit
 * that must find nothing.
 */
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Gradient.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

TEST(ColorTransfer, FloatColourIsFourFloatsMarkedAsOneValue)
{
    ExpectFloatStream(ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f), {0.25f, 0.5f, 0.75f, 1.0f});
    const Lines color = {
        "m_Value ColorRGBA flags 0x200800 size 16 @0", "  r float flags 0x200801 size 4 @0",
        "  g float flags 0x200801 size 4 @4",          "  b float flags 0x200801 size 4 @8",
        "  a float flags 0x200801 size 4 @12",
    };
    // The 0x800 passed in appears on the root as 0x200800 and on each of the four floats as
    // 0x200801.
    EXPECT_EQ(DescribeValueTree(ColorRGBA(), 0x800), color);
}

// Key k is (0x1k, 0x2k, 0x3k, 0x4k); three colour keys, two alpha keys; colour time 0 is 0x1234.
GradientNEW ThreeKeyGradient()
{
    GradientNEW gradient;
    for (int k = 0; k < 3; ++k)
        gradient.m_Keys[k] = ColorRGBA32(0x10 + k, 0x20 + k, 0x30 + k, 0x40 + k);
    // 0x1234, 0x8000, 0x0304 and 0xFEDC read differently with their bytes exchanged (0x1234
    // becomes 0x3412), so a missed swap shows up.
    gradient.m_ColorTimes[0] = 0x1234;
    gradient.m_ColorTimes[1] = 0x8000;
    gradient.m_ColorTimes[2] = 0xFFFF;
    gradient.m_AlphaTimes[0] = 0x0304;
    gradient.m_AlphaTimes[1] = 0xFEDC;
    gradient.m_NumColorKeys = 3;
    gradient.m_NumAlphaKeys = 2;
    return gradient;
}

// The gradient's stored layout in either byte order: the key bytes in colour order whatever the byte order,
// then the 16-bit times, the two counts and two bytes of alignment.
std::vector<uint8_t> GradientImage(const GradientNEW& gradient, bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    for (const ColorRGBA32& key : gradient.m_Keys)
        bytes.Add(key.r).Add(key.g).Add(key.b).Add(key.a);
    for (uint16_t time : gradient.m_ColorTimes)
        bytes.Add(time);
    for (uint16_t time : gradient.m_AlphaTimes)
        bytes.Add(time);
    // Eight keys of 4 bytes, eight colour times and eight alpha times of 2 bytes and two counts
    // give 32 + 16 + 16 + 2 = 66 bytes; Align brings that to 68.
    bytes.Add(gradient.m_NumColorKeys).Add(gradient.m_NumAlphaKeys).Align();
    return bytes.Bytes();
}

TEST(GradientTransfer, SixtyEightBytesInEitherByteOrder)
{
    for (GradientNEW gradient : {GradientNEW(), ThreeKeyGradient()})
    {
        std::vector<uint8_t> little = GradientImage(gradient, false);
        std::vector<uint8_t> big = GradientImage(gradient, true);
        ASSERT_EQ(little.size(), 68u);
        EXPECT_EQ(WriteToBytes(gradient), little);

        GradientNEW read = Scribbled<GradientNEW>();
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, little), 68u);
        EXPECT_TRUE(SameBytes(read, gradient));

        GradientNEW swapped = Scribbled<GradientNEW>();
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, big), 68u);
        EXPECT_TRUE(SameBytes(swapped, gradient));
    }

    // In the big-endian image key 0 is stored as 10 20 30 40 and colour time 0 as 12 34.
    std::vector<uint8_t> big = GradientImage(ThreeKeyGradient(), true);
    // Checked against literal bytes, so that a mistake in GradientImage cannot hide behind its use
    // on the expected side above.
    EXPECT_EQ(std::vector<uint8_t>(big.begin(), big.begin() + 4),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40}));
    EXPECT_EQ(std::vector<uint8_t>(big.begin() + 32, big.begin() + 34), (std::vector<uint8_t>{0x12, 0x34}));
}

TEST(GradientTransfer, EveryReadRepairsTheKeyCounts)
{
    GradientNEW stored = ThreeKeyGradient();
    // One colour key and no alpha key are both fewer than two. After the read there are two of
    // each at times 0 and 65535, and colour key 1 repeats key 0: (0x11, 0x21, 0x31, 0x41) gives
    // way to (0x10, 0x20, 0x30, 0x40). The stored first times 0x1234 and 0x0304 are replaced as
    // well.
    stored.m_NumColorKeys = 1;
    stored.m_NumAlphaKeys = 0;
    for (bool bigEndian : {false, true})
    {
        GradientNEW read;
        std::vector<uint8_t> image = GradientImage(stored, bigEndian);
        if (bigEndian)
            ReadFromBytes<SwappedStreamReadTransfer>(read, image);
        else
            ReadFromBytes<StreamReadTransfer>(read, image);
        EXPECT_EQ(read.m_NumColorKeys, 2);
        EXPECT_EQ(read.m_NumAlphaKeys, 2);
        EXPECT_EQ(read.m_Keys[1], stored.m_Keys[0]);
        EXPECT_EQ(read.m_ColorTimes[0], 0);
        EXPECT_EQ(read.m_ColorTimes[1], 65535);
        EXPECT_EQ(read.m_AlphaTimes[0], 0);
        EXPECT_EQ(read.m_AlphaTimes[1], 65535);
    }
}

TEST(GradientTransfer, TypeTreeNamesEveryFieldWithMetaFlagOne)
{
    auto format = [](const char* pattern, int a, int b)
    {
        char line[64];
        std::snprintf(line, sizeof(line), pattern, a, b);
        return std::string(line);
    };
    // 66 is the sum of the fields; the two alignment bytes of the 68-byte stream are not counted
    // in the tree.
    Lines expected = {"m_Value GradientNEW flags 0x8000 size 66 @0"};
    for (int k = 0; k < 8; ++k)
    {
        // The key's integer is a copy of the four colour bytes, so only the key node has an offset.
        expected.push_back(format("  key%d ColorRGBA v2 flags 0x1 size 4 @%d", k, 4 * k));
        expected.push_back("    rgba unsigned int flags 0x1 size 4");
    }
    // Colour times start behind the 32 key bytes and alpha times 16 bytes later, so ctime7 is at
    // 46 and atime0 at 48.
    for (int k = 0; k < 8; ++k)
        expected.push_back(format("  ctime%d UInt16 flags 0x1 size 2 @%d", k, 32 + 2 * k));
    for (int k = 0; k < 8; ++k)
        expected.push_back(format("  atime%d UInt16 flags 0x1 size 2 @%d", k, 48 + 2 * k));
    expected.push_back("  m_NumColorKeys UInt8 flags 0x1 size 1 @64");
    expected.push_back("  m_NumAlphaKeys UInt8 flags 0x4001 size 1 @65");
    EXPECT_EQ(DescribeValueTree(GradientNEW()), expected);
}

TEST(SphericalHarmonicsTransfer, TwentySevenFloatsNamedByIndex)
{
    SphericalHarmonicsL2 sh;
    std::vector<float> memoryOrder;
    for (int i = 0; i < 27; ++i)
    {
        // The values run from -13.5 to 12.5 in steps of one, exact as floats, with no zero and no
        // repeats, so a skipped or misplaced coefficient is noticed.
        sh.sh[i] = float(i) - 13.5f;
        memoryOrder.push_back(sh.sh[i]);
    }
    ExpectFloatStream(sh, memoryOrder);

    Lines tree = DescribeValueTree(sh);
    ASSERT_EQ(tree.size(), 28u);
    // The type name is not one of the common names.
    EXPECT_EQ(tree[0], "m_Value SphericalHarmonicsL2* size 108 @0");
    for (int i = 0; i < 27; ++i)
    {
        char line[48];
        // The index is padded to two places, so names below ten hold a space, as in "sh[ 9]"; the
        // space is part of the name.
        std::snprintf(line, sizeof(line), "  sh[%2d] float size 4 @%d", i, 4 * i);
        EXPECT_EQ(tree[1 + i], line);
    }
    EXPECT_EQ(tree[10], "  sh[ 9] float size 4 @36");
}

AnimationCurve TwoKeyCurve()
{
    AnimationCurve curve;
    // The arguments are time, value, incoming slope and outgoing slope. The two wrap modes set
    // below differ, so an exchange of them is noticed.
    curve.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 2.0f));
    curve.AddKey(Keyframe(1.0f, 3.0f, -1.0f, 0.5f));
    curve.SetPreInfinity(kWrapRepeat);
    curve.SetPostInfinity(kWrapPingPong);
    return curve;
}

// A count of 4 bytes, two keys of four floats and two 4-byte modes: 4 + 32 + 8 = 44 bytes, with no
// padding.
std::vector<uint8_t> TwoKeyCurveImage(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(2);
    for (float f : {0.0f, 1.0f, 0.0f, 2.0f, 1.0f, 3.0f, -1.0f, 0.5f})
        bytes.Add(f);
    bytes.Add<int32_t>(kWrapRepeat).Add<int32_t>(kWrapPingPong);
    return bytes.Bytes();
}

TEST(AnimationCurveTransfer, KeysThenWrapModesReadIntoFreshCaches)
{
    AnimationCurve curve = TwoKeyCurve();
    EXPECT_EQ(WriteToBytes(curve), TwoKeyCurveImage(false));

    for (bool bigEndian : {false, true})
    {
        // A curve that has evaluated (and cached) other keys.
        AnimationCurve read;
        // Three keys, one more than stored, so the read has to replace the list instead of filling
        // it up. Both evaluations at 0.5 answer 15, halfway between 10 and 20; a cache that
        // survived the read would give 15 again at the comparisons below.
        read.AddKey(Keyframe(0.0f, 10.0f));
        read.AddKey(Keyframe(1.0f, 20.0f));
        read.AddKey(Keyframe(2.0f, 30.0f));
        EXPECT_EQ(read.Evaluate(0.5f), 15.0f);
        EXPECT_EQ(read.EvaluateClamp(0.5f), 15.0f);

        std::vector<uint8_t> image = TwoKeyCurveImage(bigEndian);
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(read, image)
                               : ReadFromBytes<StreamReadTransfer>(read, image);
        EXPECT_EQ(end, image.size());
        ASSERT_EQ(read.GetKeyCount(), 2);
        EXPECT_EQ(read.GetKey(1).time, 1.0f);
        EXPECT_EQ(read.GetKey(1).value, 3.0f);
        EXPECT_EQ(read.GetKey(1).inSlope, -1.0f);
        EXPECT_EQ(read.GetKey(1).outSlope, 0.5f);
        EXPECT_EQ(read.GetPreInfinity(), kWrapRepeat);
        EXPECT_EQ(read.GetPostInfinity(), kWrapPingPong);
        EXPECT_EQ(read.Evaluate(0.5f), curve.Evaluate(0.5f));
        EXPECT_EQ(read.EvaluateClamp(0.5f), curve.EvaluateClamp(0.5f));
    }
}

TEST(AnimationCurveTransfer, TypeTreeIsVersionTwoWithItsFieldsMarked)
{
    Lines tree = DescribeValueTree(TwoKeyCurve());
    // The array's count and element are described from copies, so they have no offsets.
    const Lines expected = {
        "m_Value AnimationCurve v2 size -1",       "  m_Curve vector flags 0x1 size -1",
        "    Array Array flags 0x1 size -1",       "      size int flags 0x1 size 4",
        "      data Keyframe* flags 0x1 size 16",  "        time float flags 0x1 size 4",
        "        value float flags 0x1 size 4",    "        inSlope float flags 0x1 size 4",
        "        outSlope float flags 0x1 size 4", "  m_PreInfinity int flags 0x1 size 4",
        "  m_PostInfinity int flags 0x1 size 4",
    };
    // Offsets of the curve's own fields depend on its private layout; compare without them.
    ASSERT_EQ(tree.size(), expected.size());
    // A line without an offset has no " @"; find then returns npos and substr keeps the whole
    // line.
    for (size_t i = 0; i < tree.size(); ++i)
        EXPECT_EQ(tree[i].substr(0, tree[i].find(" @")), expected[i]);
}

class NoReferencesExpected : public GenerateIDFunctor
{
public:
    // Reports each call as a failure and returns the id unchanged, so that the visit goes on and
    // the later checks still run.
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        ADD_FAILURE() << "a colour, gradient, harmonics or curve value handed over a reference";
        return instanceID;
    }
};

TEST(ColorCurveTransfer, ReferenceVisitPassesOverTheValues)
{
    ColorRGBA color(0.1f, 0.2f, 0.3f, 0.4f);
    GradientNEW gradient = ThreeKeyGradient();
    SphericalHarmonicsL2 sh;
    sh.sh[5] = 2.0f;
    AnimationCurve curve = TwoKeyCurve();

    NoReferencesExpected functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    color.Transfer(transfer);
    gradient.Transfer(transfer);
    sh.Transfer(transfer);
    curve.Transfer(transfer);
    // The visit must not alter the values either. The gradient is compared with a freshly built
    // one, and the curve through its stored bytes.
    EXPECT_EQ(color, ColorRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(SameBytes(gradient, ThreeKeyGradient()));
    EXPECT_EQ(sh.sh[5], 2.0f);
    EXPECT_EQ(WriteToBytes(curve), TwoKeyCurveImage(false));
}
} // namespace
