/*
 * Pins the tables that lead from a model name to a generation, and from a generation to a screen
 * density and a target resolution, by pairs of input and answer. The last test asks the same
 * questions of the running device, whose answers all follow from its model name. It therefore
 * needs iPhone9,1 to be configured before the first such question is asked.
 */
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceGeneration.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(DeviceGeneration, ModelTable)
{
    struct Case
    {
        const char* model;
        int32_t generation;
    };
    // A model without an entry falls back by family: iPhone2,2 gives 10001, iPad5,1 gives 10002
    // and iPod4,2 gives 10003. A name of no listed family, such as AppleTV5,3, gives 0.
    const Case cases[] = {
        {"iPhone2,1", 3},  {"iPhone2,2", 10001}, {"iPhone3,3", 8},  {"iPhone4,1", 11},
        {"iPhone5,2", 13}, {"iPhone5,3", 17},    {"iPhone6,2", 18}, {"iPhone7,2", 21},
        {"iPhone7,1", 22}, {"iPhone8,1", 25},    {"iPhone8,2", 26}, {"iPhone9,1", 10001},
        {"iPod4,1", 9},    {"iPod4,2", 10003},   {"iPod5,1", 14},   {"iPad2,4", 10},
        {"iPad2,5", 15},   {"iPad3,3", 12},      {"iPad3,4", 16},   {"iPad4,3", 19},
        {"iPad4,4", 20},   {"iPad4,6", 20},      {"iPad4,7", 23},   {"iPad5,1", 10002},
        {"iPad5,3", 24},   {"iPad6,7", 27},      {"iPad6,8", 27},   {"iPad6,3", 28},
        {"iPad6,4", 28},   {"iPad6,11", 10002},  {"AppleTV5,3", 0}, {"", 0},
        {"iPhone", 10001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceGenerationForModel(c.model), c.generation) << c.model;
    EXPECT_EQ(DeviceGenerationForModel(nullptr), 0);
}

TEST(DeviceGeneration, DotsPerInchTable)
{
    struct Case
    {
        int32_t generation;
        float dpi;
    };
    // The family fallbacks have densities too: 326 for 10001 and 10003, 264 for 10002. Generations
    // without a density give -1. Whole numbers of this size are exact in a float, so plain
    // equality is enough.
    const Case cases[] = {
        {3, 163},  {15, 163}, {8, 326},     {13, 326}, {28, 326}, {10001, 326}, {10003, 326}, {10, 132},
        {12, 264}, {27, 264}, {10002, 264}, {22, 401}, {26, 401}, {0, -1},      {4, -1},      {99, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenDpiForGeneration(c.generation), c.dpi) << c.generation;
}

TEST(DeviceGeneration, TargetResolutionTable)
{
    struct Case
    {
        int32_t setting;
        int32_t generation;
        int32_t screenWidth, screenHeight;
        int32_t width, height;
    };
    // Setting 3 scales by generation: 13 takes three quarters (640 to 480), 8 takes 0.6 (640 to
    // 384). 641 x 961 gives 384.6 x 576.6, cut to 384 x 576. Settings 5 to 7 give fixed sizes
    // whatever the screen, and a pair without a rule gives 0 x 0.
    const Case cases[] = {
        {3, 13, 640, 1136, 480, 852}, {3, 8, 640, 960, 384, 576}, {3, 8, 641, 961, 384, 576},
        {4, 8, 640, 960, 512, 768},   {4, 13, 640, 1136, 0, 0},   {5, 13, 640, 1136, 320, 480},
        {6, 0, 1, 1, 640, 960},       {7, 0, 1, 1, 768, 1024},    {0, 13, 640, 1136, 0, 0},
        {8, 13, 640, 1136, 0, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects -1, so an output left unwritten is caught.
        int32_t width = -1;
        int32_t height = -1;
        TargetResolutionFor(c.setting, c.generation, c.screenWidth, c.screenHeight, width, height);
        EXPECT_EQ(width, c.width) << "setting " << c.setting << " generation " << c.generation;
        EXPECT_EQ(height, c.height) << "setting " << c.setting << " generation " << c.generation;
    }
}

TEST(DeviceGeneration, ThisDeviceFollowsTheConfiguredModel)
{
    // This model has no entry of its own, hence the fallback generation and its density below.
    EXPECT_STREQ(GetDeviceModel(), "iPhone9,1");
    EXPECT_EQ(GetDeviceGeneration(), 10001);
    EXPECT_EQ(GetScreenDpi(), 326.0f);
    int32_t width = 0;
    int32_t height = 0;
    // Setting 3 takes three quarters here as well: 1000 x 2000 becomes 750 x 1500.
    GetTargetResolution(3, 1000, 2000, width, height);
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1500);
}
