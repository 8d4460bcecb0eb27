#pragma once
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "support/StencilFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

constexpr Pixel kUIGlesBackground = {0, 0, 255, 255};
constexpr Pixel kPixelRed = {255, 0, 0, 255};
constexpr Pixel kPixelGreen = {0, 255, 0, 255};
constexpr Pixel kPixelWhite = {255, 255, 255, 255};

// The smallest rectangle of target pixels (x from the left, y from the bottom) holding every pixel of a
// colour, and whether all pixels inside it have that colour; all 0 when none has it.
struct PixelExtent
{
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool filled = false;
    bool operator==(const PixelExtent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PixelExtent& e)
{
    return out << "{" << e.x << ", " << e.y << ", " << e.width << " x " << e.height
               << (e.filled ? ", filled}" : ", with holes}");
}

// An RGBA colour surface with a depth and stencil surface of the size, bound while it lives; at its end the
// back buffer is bound again and both surfaces destroyed.
class ScopedStencilTarget
{
public:
    ScopedStencilTarget(GfxDevice& device, int32_t width, int32_t height)
        : m_Device(device),
          m_Color(device.CreateRenderColorSurface(device.CreateTextureID(), width, height, 1, 1, 2, 0, 0)),
          m_Depth(device.CreateRenderDepthSurface(device.CreateTextureID(), width, height, 1, 2,
                                                  kDepthStencil, 0))
    {
        device.SetRenderTargets(BindingOfPair(m_Color, m_Depth));
    }
    ~ScopedStencilTarget()
    {
        m_Device.SetRenderTargets(
            BindingOfPair(m_Device.GetBackBufferColorSurface(), m_Device.GetBackBufferDepthSurface()));
        m_Device.DestroyRenderSurface(m_Depth);
        m_Device.DestroyRenderSurface(m_Color);
    }
    ScopedStencilTarget(const ScopedStencilTarget&) = delete;
    ScopedStencilTarget& operator=(const ScopedStencilTarget&) = delete;

private:
    // The device's third depth format: 24-bit depth with 8 stencil bits where the device has them.
    static constexpr int32_t kDepthStencil = 2;

    GfxDevice& m_Device;
    RenderSurfaceBase* m_Color;
    RenderSurfaceBase* m_Depth;
};

// The stencil fixture drawing on Mesa: the OpenGL ES device is current, the built-in "UI/Default" is read
// from its file and listed by the script mapper (so the canvas default material draws with it), the
// built-in textures are made (the graphics' white texture), and a target of kSize x kSize pixels with a
// stencil buffer covers a test screen of that size. Frame clears to blue and draws the overlay canvases.
class UIGlesTest : public GlesTextureTest<StencilTest>
{
protected:
    static constexpr int32_t kSize = 40;

    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        formats.device = gles;
        screen->Get().width = kSize;
        screen->Get().height = kSize;
        target.emplace(*gles, kSize, kSize);
        ScriptMapper* mapper = Produce<ScriptMapper>();
        mapper->Reset();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/UI-Default.shader",
                             std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        Shader* shader = Produce<Shader>();
        ASSERT_TRUE(shader->SetScript(EngineString(text.c_str()), false));
        ASSERT_TRUE(shader->IsSupported());
        mapper->AddShader(shader, "UI/Default");
        CreateBuiltinTextures();
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        ForgetBuiltinTextures();
        Prismatica::CleanupShaderRuntime();
    }
    void RegisterFurtherClasses() override
    {
        StencilTest::RegisterFurtherClasses();
        RegisterScriptMapperClass();
    }

    // The frame's canvas work on a target cleared to blue with stencil 0: the overlay canvases fitted to the
    // screen, the registry's rebuild, the canvases' batches, then the overlay canvases drawn.
    void Frame()
    {
        gles->Clear(kClearColor | kClearDepth | kClearStencil, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        GetCanvasManager()->UpdateCanvasRectTransforms();
        GetCanvasManager()->WillRenderCanvases();
        GetCanvasManager()->DrawOverlayCanvases();
    }

    // The target's pixels (x from the left, y from the bottom) that read the colour, counted.
    int32_t CountOf(const Pixel& color)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4));
        gles->CaptureScreenshot(0, 0, kSize, kSize, pixels.data());
        int32_t count = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            count += Pixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]} == color ? 1 : 0;
        return count;
    }

    // Where the pixels of the colour lie: the smallest rectangle of pixels holding them all, and whether
    // every pixel inside it has the colour.
    PixelExtent ExtentOf(const Pixel& color)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4));
        gles->CaptureScreenshot(0, 0, kSize, kSize, pixels.data());
        int32_t minX = kSize, minY = kSize, maxX = -1, maxY = -1, count = 0;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
            {
                const size_t i = static_cast<size_t>((y * kSize + x) * 4);
                if (Pixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]} != color)
                    continue;
                ++count;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        if (count == 0)
            return {};
        const int32_t width = maxX - minX + 1, height = maxY - minY + 1;
        return {minX, minY, width, height, count == width * height};
    }

    std::optional<ScopedStencilTarget> target;
    DeviceVertexFormats formats;
    DeviceQuadIndexBuffers quadIndices;
    ScopedService<VertexFormats> installedFormats{&formats};
    ScopedService<QuadIndexBuffers> installedQuads{&quadIndices};
};
