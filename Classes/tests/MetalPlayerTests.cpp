#include "Classes/ShellRendering.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

namespace
{
class SystemMetalFramework : public MetalFramework
{
public:
    bool Load() override { return true; }
    void* CreateSystemDefaultDevice() override { return MTLCreateSystemDefaultDevice(); }
    void Unload() override {}
};

// The player launched with Metal selected and the framework offered: its graphics start makes the Metal
// device.
class MetalPlayerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetalFramework(&metal);
        graphicsApis = {16};
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        SetMetalFramework(nullptr);
    }

    SystemMetalFramework metal;
};
} // namespace

// The scene has no camera, so the frames encode no pass; each frame's buffer is committed with the drawable
// the shell presents on it.
TEST_F(MetalPlayerTest, ThePlayerStartsOnMetalAndCommitsEachFrameWithItsDrawable)
{
    std::vector<size_t> drawables;
    MTLCommandBuffer::SetCommitObserver([&](const MTLCommandBuffer& buffer)
                                        { drawables.push_back(buffer.PresentedDrawables().size()); });
    LaunchAndStart();
    ASSERT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(GetGfxDevice().rendererKind, kRendererMetal);
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice()) << "no client";
    const size_t before = drawables.size();
    RunFrames(3);
    MTLCommandBuffer::SetCommitObserver(nullptr);
    EXPECT_GE(PlayerFrames(), 3);
    ASSERT_GE(drawables.size(), before + 3);
    for (size_t index = before; index < drawables.size(); ++index)
        EXPECT_EQ(drawables[index], 1u) << "buffer " << index;
}
