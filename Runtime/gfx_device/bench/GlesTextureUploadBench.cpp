// 1024 x 1024 RGBA 8-bit textures with all 11 levels: once through the device's UploadTexture2D (a new
// texture id each time, deleted after), once by hand with glTexStorage2D and one glTexSubImage2D a level from
// the same data. Each upload ends with glFinish, so that both sides pay for the driver's copy. The ratio row
// compares the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kEdge = 1024;
constexpr int32_t kLevels = 11;
constexpr int32_t kRGBA32 = 4;

// Every level of the image, one after another, each a different grey ramp.
std::vector<uint8_t> MakeLevels()
{
    std::vector<uint8_t> data(static_cast<size_t>(CalculateImageMipMapSize(kEdge, kEdge, kRGBA32)));
    for (size_t index = 0; index < data.size(); ++index)
        data[index] = static_cast<uint8_t>(index * 7 + index / 4096);
    return data;
}

class DeviceSetup
{
public:
    DeviceSetup()
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
    }
    ~DeviceSetup()
    {
        OXLEN_DELETE(device, kMemGfxDevice);
        EAGLContext::SetCurrentContext(nullptr);
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    GfxDeviceGLES* device = nullptr;
};

void DeviceUpload(benchmark::State& state)
{
    DeviceSetup setup;
    const std::vector<uint8_t> levels = MakeLevels();
    for (auto _ : state)
    {
        const int32_t textureID = setup.device->CreateTextureID();
        setup.device->UploadTexture2D(textureID, 2, levels.data(), levels.size(), kEdge, kEdge, kRGBA32,
                                      kLevels, 0, 0);
        glFinish();
        setup.device->DeleteTexture(textureID);
    }
}

void HandWrittenUpload(benchmark::State& state)
{
    DeviceSetup setup;
    const std::vector<uint8_t> levels = MakeLevels();
    for (auto _ : state)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, kLevels, GL_RGBA8, kEdge, kEdge);
        size_t offset = 0;
        for (int32_t level = 0; level < kLevels; ++level)
        {
            const int32_t edge = std::max(kEdge >> level, 1);
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, edge, edge, GL_RGBA, GL_UNSIGNED_BYTE,
                            levels.data() + offset);
            offset += static_cast<size_t>(edge) * static_cast<size_t>(edge) * 4;
        }
        glFinish();
        glDeleteTextures(1, &texture);
    }
}

BENCHMARK(DeviceUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(HandWrittenUpload)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The device's level loop against the driver's own calls: the target is at most 1.1x.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"DeviceUpload", "HandWrittenUpload", 1.1}});
    return 0;
}
