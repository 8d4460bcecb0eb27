#include "Runtime/foundation/math/HalfFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

TEST(MathHalfFloat, ConvertsByTableWithTruncation)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {1.0f, 0x3C00},
        {-2.5f, 0xC100},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7BFF}, // truncated, not rounded up to infinity
        {65536.0f, 0x7C00}, // overflow to infinity
        {0.1f, 0x2E66},
        {6.103515625e-05f, 0x0400},  // smallest normal half, 2^-14
        {3.0517578125e-05f, 0x0200}, // denormal half, 2^-15
        {5.9604644775e-08f, 0x0001}, // smallest denormal half, 2^-24
        {1e-8f, 0x0000},
        {-0.0f, 0x8000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::bit_cast<float>(0x7FC00000u), 0x7E00}, // a NaN keeps its top mantissa bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(c.value), c.half) << c.value;
}

TEST(MathHalfFloat, TableIsBuiltOnFirstUse)
{
    FloatToHalfTable table{};
    EXPECT_EQ(FloatToHalf(table, 1.0f), 0x3C00);
    EXPECT_EQ(table.built, 1);
    EXPECT_EQ(table.base[127], 0x3C00);
    EXPECT_EQ(table.shift[127], 13);
    EXPECT_EQ(table.shift[255], 13);
    EXPECT_EQ(table.shift[254], 24);
}
