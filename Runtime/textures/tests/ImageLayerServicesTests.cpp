#include "Runtime/foundation/image/CopyImageClipped.h"
#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The foundation's clipped copy served by the image layer, as the textures' start installs it.
class ImageLayerServicesTest : public ::testing::Test
{
protected:
    void SetUp() override { StartTextures(); }
    void TearDown() override { StopTextures(); }
};

ImageView View(std::vector<uint8_t>& bytes, int32_t width, int32_t height, int32_t rowBytes, uint32_t format)
{
    ImageView view;
    view.Init(width, height, rowBytes, format, bytes.data());
    return view;
}
} // namespace

TEST_F(ImageLayerServicesTest, ClippedCopiesConvertByTheImageLayersRules)
{
    std::vector<uint8_t> source = {0, 0, 255, 128, 0x30, 0x20, 0x10, 0x40};
    std::vector<uint8_t> argb(8, 0);
    CopyImageClipped(View(argb, 2, 1, 8, 5), 0, 0, View(source, 2, 1, 8, 4));
    EXPECT_THAT(argb, ElementsAre(128, 0, 0, 255, 0x40, 0x30, 0x20, 0x10));

    std::vector<uint8_t> rgb565(4, 0);
    CopyImageClipped(View(rgb565, 2, 1, 4, 7), 0, 0, View(source, 2, 1, 8, 4));
    EXPECT_EQ(rgb565[2] | rgb565[3] << 8, (6 << 11) | (8 << 5) | 2); // the top bits of each channel

    // Alpha8 reads as black with its alpha (the built-in services read it as white).
    std::vector<uint8_t> alpha = {0x7F};
    std::vector<uint8_t> fromAlpha(4, 9);
    CopyImageClipped(View(fromAlpha, 1, 1, 4, 4), 0, 0, View(alpha, 1, 1, 1, 1));
    EXPECT_THAT(fromAlpha, ElementsAre(0, 0, 0, 0x7F));

    // Float formats convert too; a region past the edge is cut.
    std::vector<uint8_t> floats(2 * 2 * 16, 0);
    CopyImageClipped(View(floats, 2, 2, 32, 20), 1, 1, View(source, 2, 1, 8, 4));
    float pixel[4];
    std::memcpy(pixel, floats.data() + 32 + 16, 16);
    EXPECT_THAT(pixel, ElementsAre(0.0f, 0.0f, 255 * 0.003921569f, 128 * 0.003921569f));
    EXPECT_EQ(floats[0], 0);

    ConsoleCapture console;
    std::vector<uint8_t> compressed(16, 0);
    CopyImageClipped(View(compressed, 2, 2, 8, 10), 0, 0, View(source, 2, 1, 8, 4));
    EXPECT_TRUE(console.Contains("Cannot copy an image of unknown pixel format 10"));
    EXPECT_EQ(compressed, std::vector<uint8_t>(16, 0));
}
