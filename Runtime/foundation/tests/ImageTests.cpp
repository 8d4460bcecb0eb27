/*
 * Tests the image helpers from the bottom up: channel mask arithmetic, rectangle clipping, then
 * CopyImageClipped. The copy tests fill a source with recognisable pixels, paste it at an offset
 * and compare the destination with what should have landed there. The tests own the buffers and an
 * ImageView only points into them, so a buffer has to outlive its view. The last test installs its
 * own ImageServices to see which sub-views the copy hands over.
 */
#include "Runtime/foundation/image/CopyImageClipped.h"
#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/foundation/image/PixelFormatDescriptor.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kAlpha8 = 1;
constexpr uint32_t kRGBA32 = 4;
constexpr uint32_t kARGB32 = 5;
constexpr uint32_t kRGB565 = 7;
constexpr uint32_t kRGBAFloat = 20;

// An image of 4-byte pixels whose value encodes its position, with padding at the end of each row.
struct TestImage
{
    // The view points into bytes, so a copied TestImage would still address the first image's
    // buffer. Returning one by value works because moving a vector keeps its heap block.
    TestImage(int32_t width, int32_t height, uint32_t format, int32_t bytesPerPixel, int32_t padding = 0)
        : bytes(static_cast<size_t>(height) * (width * bytesPerPixel + padding), 0)
    {
        view.Init(width, height, width * bytesPerPixel + padding, format, bytes.data());
    }

    uint32_t Pixel32(int32_t x, int32_t y) const
    {
        uint32_t value;
        std::memcpy(&value, bytes.data() + y * view.rowBytes + x * 4, 4);
        return value;
    }
    void SetPixel32(int32_t x, int32_t y, uint32_t value)
    {
        std::memcpy(bytes.data() + y * view.rowBytes + x * 4, &value, 4);
    }

    std::vector<uint8_t> bytes;
    ImageView view;
};

TestImage NumberedSource(int32_t width, int32_t height)
{
    // The padding makes a 4-pixel row 24 bytes long, so stepping by width * 4 would go wrong from
    // the second row on.
    TestImage source(width, height, kRGBA32, 4, 8);
    // Pixel (1, 2) becomes 0xFF000201. The top byte keeps even pixel (0, 0) different from a
    // zeroed destination.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            source.SetPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(y << 8 | x));
    return source;
}
} // namespace

TEST(PixelFormatDescriptor, ChannelMasksGiveWidthAndTop)
{
    struct Case
    {
        uint32_t mask;
        int width;
        int top;
    };
    // Width is the span from the lowest to the highest set bit, not a bit count: 0x0F0F has eight
    // bits set but spans bits 0 to 11, so 12 is expected.
    const Case cases[] = {{0xF800, 5, 15}, {0xFF000000u, 8, 31}, {0, 0, -1}, {0x1, 1, 0}, {0x0F0F, 12, 11}};
    for (const Case& c : cases)
    {
        const ChannelBits bits = ChannelMaskInfo(c.mask);
        EXPECT_EQ(bits.width, c.width) << std::hex << c.mask;
        EXPECT_EQ(bits.top, c.top) << std::hex << c.mask;
    }

    PixelFormatDescriptor descriptor;
    descriptor.Init(16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatIntegerMasks);
    EXPECT_EQ(descriptor.word, 0x90000010u);
    EXPECT_EQ(descriptor.GetBytesPerPixel(), 2u);
    EXPECT_EQ(descriptor.widths[PixelFormatDescriptor::kGreen], 6);
    EXPECT_EQ(descriptor.tops[PixelFormatDescriptor::kBlue], 4);
    EXPECT_EQ(descriptor.tops[PixelFormatDescriptor::kAlpha], -1);
    descriptor.Init(128, 0, 0, 0, 0, kPixelFormatFloat);
    EXPECT_EQ(descriptor.GetBytesPerPixel(), 16u);
}

TEST(IntersectRect, OverlapOrEmpty)
{
    struct Case
    {
        RectInt a;
        RectInt b;
        RectInt expected;
    };
    // Each size is the nearer far edge minus the larger start, floored at zero. With x 9 against a
    // right edge of 8 the width is 0, while x stays 9 and the height stays 4.
    const Case cases[] = {
        {{0, 0, 8, 8}, {-2, -2, 4, 4}, {0, 0, 2, 2}}, {{0, 0, 8, 8}, {6, 3, 4, 4}, {6, 3, 2, 4}},
        {{0, 0, 8, 8}, {2, 2, 3, 3}, {2, 2, 3, 3}},   {{0, 0, 8, 8}, {9, 0, 4, 4}, {9, 0, 0, 4}},
        {{0, 0, 8, 8}, {-5, -5, 2, 2}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        RectInt a = c.a;
        IntersectRect(a, c.b);
        EXPECT_EQ(a.x, c.expected.x);
        EXPECT_EQ(a.y, c.expected.y);
        EXPECT_EQ(a.width, c.expected.width);
        EXPECT_EQ(a.height, c.expected.height);
    }
}

TEST(CopyImageClipped, CopiesOnlyTheOverlap)
{
    const TestImage source = NumberedSource(4, 4);

    TestImage destination(8, 8, kRGBA32, 4, 4);
    // Only source columns and rows 2 and 3 land inside, so destination (0, 0) receives source (2,
    // 2). Row lengths differ too: 36 bytes against 24.
    CopyImageClipped(destination.view, -2, -2, source.view);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            const uint32_t expected = (x < 2 && y < 2) ? source.Pixel32(x + 2, y + 2) : 0;
            EXPECT_EQ(destination.Pixel32(x, y), expected) << x << "," << y;
        }

    TestImage corner(8, 8, kRGBA32, 4);
    CopyImageClipped(corner.view, 6, 5, source.view);
    EXPECT_EQ(corner.Pixel32(6, 5), source.Pixel32(0, 0));
    EXPECT_EQ(corner.Pixel32(7, 7), source.Pixel32(1, 2));
    EXPECT_EQ(corner.Pixel32(5, 5), 0u);

    TestImage untouched(8, 8, kRGBA32, 4);
    // Each paste misses on one axis only: the first starts at the right edge, the second ends at
    // column 0 yet still overlaps three rows.
    CopyImageClipped(untouched.view, 8, 0, source.view);
    CopyImageClipped(untouched.view, -4, -1, source.view);
    for (uint8_t byte : untouched.bytes)
        ASSERT_EQ(byte, 0);
}

TEST(CopyImageClipped, ConvertsBetweenIntegerFormats)
{
    TestImage source(2, 1, kRGBA32, 4);
    source.SetPixel32(0, 0, 0x80FF0000u); // red 0, green 0, blue 255, alpha 128
    source.SetPixel32(1, 0, 0x40102030u); // red 0x30, green 0x20, blue 0x10, alpha 0x40

    // ARGB32 stores alpha in the first byte, so on a little-endian machine the second pixel's
    // bytes 40 30 20 10 read back as 0x10203040.
    TestImage argb(2, 1, kARGB32, 4);
    CopyImageClipped(argb.view, 0, 0, source.view);
    EXPECT_EQ(argb.Pixel32(0, 0), 0xFF000080u);
    EXPECT_EQ(argb.Pixel32(1, 0), 0x10203040u);

    std::vector<uint8_t> rgb565(4, 0);
    ImageView rgb565View;
    rgb565View.Init(2, 1, 4, kRGB565, rgb565.data());
    // Scaling 0x30 by 31 / 255 gives 5.8, so dropping the fraction at that point would yield 5
    // where 6 is expected. Alpha is lost in this format.
    CopyImageClipped(rgb565View, 0, 0, source.view);
    EXPECT_EQ(rgb565[0] | rgb565[1] << 8, 0x001F);
    // 0x30 of 255 is 6 of 31, 0x20 is 8 of 63, 0x10 is 2 of 31.
    EXPECT_EQ(rgb565[2] | rgb565[3] << 8, (6 << 11) | (8 << 5) | 2);

    // A format without colour channels reads as white.
    uint8_t alpha[1] = {0x7F};
    ImageView alphaView;
    alphaView.Init(1, 1, 1, kAlpha8, alpha);
    TestImage fromAlpha(1, 1, kRGBA32, 4);
    CopyImageClipped(fromAlpha.view, 0, 0, alphaView);
    EXPECT_EQ(fromAlpha.Pixel32(0, 0), 0x7FFFFFFFu);
}

TEST(CopyImageClipped, UnsupportedFormatsAreReportedAndWriteNothing)
{
    ConsoleCapture console;
    const TestImage source = NumberedSource(2, 2);
    TestImage floats(2, 2, kRGBAFloat, 16);
    CopyImageClipped(floats.view, 0, 0, source.view);
    EXPECT_TRUE(console.Contains("Converting pixels from format 4 to format 20 is not supported"));

    TestImage unknown(2, 2, 10, 4);
    CopyImageClipped(unknown.view, 0, 0, source.view);
    EXPECT_TRUE(console.Contains("Cannot copy an image of unknown pixel format 10"));
    for (uint8_t byte : floats.bytes)
        ASSERT_EQ(byte, 0);
    for (uint8_t byte : unknown.bytes)
        ASSERT_EQ(byte, 0);
}

namespace
{
struct RecordedBlit
{
    ImageView destination;
    ImageView source;
    uint32_t flags;
    int calls;
};
RecordedBlit g_Recorded;

void RecordBlit(const ImageView& destination, const ImageView& source, uint32_t flags)
{
    // The new value is built in full before the assignment, so the old count is still there to be
    // read.
    g_Recorded = {destination, source, flags, g_Recorded.calls + 1};
}

// Gives every format number the same 16-bit layout, so arbitrary formats such as 77 work and each
// column is 2 bytes. The static keeps the returned pointer valid after the call.
const PixelFormatDescriptor* TwoBytePixels(uint32_t)
{
    static PixelFormatDescriptor descriptor = []
    {
        PixelFormatDescriptor d;
        d.Init(16, 0, 0, 0, 0xFFFF, kPixelFormatIntegerMasks);
        return d;
    }();
    return &descriptor;
}
} // namespace

TEST(CopyImageClipped, HandsSubViewsToTheInstalledImageServices)
{
    const ImageServices recording = {&TwoBytePixels, &RecordBlit};
    ServiceSlot<const ImageServices>::Install(&recording);
    std::vector<uint8_t> destinationBytes(10 * 40);
    std::vector<uint8_t> sourceBytes(6 * 24);
    ImageView destination;
    destination.Init(10, 10, 40, 77, destinationBytes.data());
    ImageView source;
    source.Init(6, 6, 24, 78, sourceBytes.data());
    g_Recorded = {};
    // Columns 7 to 9 and rows 0 to 4 of the destination are covered, so it starts 14 bytes in and
    // the source starts one row down, at byte 24.
    CopyImageClipped(destination, 7, -1, source);
    // Done before the ASSERT below, which leaves the test on failure and would otherwise keep the
    // slot pointing at a local that is gone.
    ServiceSlot<const ImageServices>::Install(nullptr);

    ASSERT_EQ(g_Recorded.calls, 1);
    EXPECT_EQ(g_Recorded.flags, 0u);
    EXPECT_EQ(g_Recorded.destination.width, 3);
    EXPECT_EQ(g_Recorded.destination.height, 5);
    EXPECT_EQ(g_Recorded.destination.rowBytes, 40);
    EXPECT_EQ(g_Recorded.destination.format, 77u);
    EXPECT_EQ(g_Recorded.destination.data, destinationBytes.data() + 7 * 2);
    EXPECT_EQ(g_Recorded.source.rowBytes, 24);
    EXPECT_EQ(g_Recorded.source.format, 78u);
    EXPECT_EQ(g_Recorded.source.data, sourceBytes.data() + 1 * 24);
}
