/*
 * Runs pixel buffer creation over a table of sizes, checking that a refusal gives the expected
 * code and leaves the output pointer null.
 */
#include "Platform/CoreVideo/CoreVideo.h"

#include <gtest/gtest.h>

TEST(PixelBufferTest, SizesThatCannotBeHeldAreRefusedNotWrapped)
{
    const struct
    {
        uint32_t width;
        uint32_t height;
        CVReturn expected;
    } cases[] = {
        {64, 48, kCVReturnSuccess},
        {0, 48, kCVReturnInvalidArgument},
        // The byte count wraps in 64 bits.
        {0xFFFFFFFFu, 0xFFFFFFFFu, kCVReturnAllocationFailed},
        // Fits the count, not any memory.
        {1u << 31, 1u << 20, kCVReturnAllocationFailed},
    };
    for (const auto& c : cases)
    {
        CVPixelBuffer* buffer = nullptr;
        EXPECT_EQ(CVPixelBufferCreate(c.width, c.height, kCVPixelFormatType_32BGRA, {}, &buffer), c.expected)
            << c.width << " x " << c.height;
        EXPECT_EQ(buffer != nullptr, c.expected == kCVReturnSuccess);
        if (buffer != nullptr)
            buffer->Release();
    }
    // The count covers the whole process, so zero also shows that the buffer object made before
    // its pixels failed to allocate was released again.
    EXPECT_EQ(CVPixelBuffer::LiveCount(), 0);
}
