/*
 * Checks the keys a gradient starts with and how ValidateKeyCounts brings the key counts into the
 * range 2 to 8. ThreeKeyGradient gives each case a fresh value whose keys and times all differ, so
 * an expectation can tell which key a repaired value came from. Colour and alpha share m_Keys but
 * have their own counts and times, so one can be repaired while the other stays.
 */
#include "Runtime/foundation/math/Gradient.h"

#include <gtest/gtest.h>

namespace
{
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

TEST(ColorGradient, DefaultIsTwoOpaqueWhiteKeys)
{
    GradientNEW gradient;
    EXPECT_EQ(gradient.m_Keys[0], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(255, 255, 255, 255));
    // Slots past the two keys in use start as zero: key 7 is transparent black and colour time 2
    // is 0.
    EXPECT_EQ(gradient.m_Keys[7], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    EXPECT_EQ(gradient.m_ColorTimes[2], 0);
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
}

TEST(ColorGradient, ValidateKeyCountsRepairsMissingKeys)
{
    GradientNEW gradient = ThreeKeyGradient();
    // One colour key and no alpha key are both below the minimum of two. Key 1 becomes a copy of
    // key 0, and the times move to the two ends, 0 and 65535, so 0x0102 and 0x8000 are replaced.
    gradient.m_NumColorKeys = 1;
    gradient.m_NumAlphaKeys = 0;
    gradient.ValidateKeyCounts();
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(0x10, 0x20, 0x30, 0x40)); // key 0's colour and alpha
    EXPECT_EQ(gradient.m_ColorTimes[0], 0);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[0], 0);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    // The repair writes keys 0 and 1 at most; key 2 keeps its value although it is no longer
    // counted.
    EXPECT_EQ(gradient.m_Keys[2], ThreeKeyGradient().m_Keys[2]);

    // Only the colour keys missing: key 1 keeps its own alpha and alpha times.
    gradient = ThreeKeyGradient();
    gradient.m_NumColorKeys = 0;
    gradient.ValidateKeyCounts();
    // 0x10, 0x20, 0x30 come from key 0; 0x41 is key 1's own alpha, since two alpha keys are
    // enough.
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(0x10, 0x20, 0x30, 0x41));
    EXPECT_EQ(gradient.m_AlphaTimes[1], 0xFEDC);

    // More keys than there is room for are cut down to eight.
    gradient = ThreeKeyGradient();
    gradient.m_NumColorKeys = 200;
    gradient.m_NumAlphaKeys = 9;
    gradient.ValidateKeyCounts();
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 8);

    // Counts in range are left alone.
    gradient = ThreeKeyGradient();
    gradient.ValidateKeyCounts();
    EXPECT_EQ(gradient.m_NumColorKeys, 3);
    EXPECT_EQ(gradient.m_Keys[1], ThreeKeyGradient().m_Keys[1]);
}
