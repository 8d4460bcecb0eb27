// A 2048 x 2048 RGBA32 texture with its 12 levels uploaded again and again: once as Texture2D::UploadTexture
// (forced, so that the device makes the storage anew each time), once as a loop of glTexImage2D calls for the
// same levels through the device's call layer. Each upload ends with glFinish, so that both sides pay for the
// driver's copy. Rates are in bytes per second of level data; the ratio row compares the times.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/textures/Texture2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
constexpr int32_t kEdge = 2048;
constexpr int32_t kLevels = 12;

void RegisterClasses(void*)
{
    RegisterTextureClass();
    RegisterTexture2DClass();
}

class DeviceSetup
{
public:
    DeviceSetup()
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
        SetGfxDevice(device);
        StartObjectModel(&RegisterClasses);
    }
    ~DeviceSetup()
    {
        StopObjectModel();
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        EAGLContext::SetCurrentContext(nullptr);
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    GfxDeviceGLES* device = nullptr;
};

const int64_t kLevelBytes = CalculateImageMipMapSize(kEdge, kEdge, kTexFormatRGBA32);

// A texture whose levels are grey ramps.
Texture2D* MakeTexture()
{
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->InitTexture(kEdge, kEdge, kTexFormatRGBA32, kTextureCreateMipMaps | kTextureCreateNoFill, 1, -1,
                         0);
    uint8_t* data = texture->GetTextureData()->GetData();
    for (int64_t index = 0; index < kLevelBytes; ++index)
        data[index] = static_cast<uint8_t>(index * 7 + index / 4096);
    return texture;
}

void TextureUpload(benchmark::State& state)
{
    DeviceSetup setup;
    Texture2D* texture = MakeTexture();
    for (auto _ : state)
    {
        texture->UploadTexture(true);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

void CallLayerUpload(benchmark::State& state)
{
    DeviceSetup setup;
    Texture2D* texture = MakeTexture();
    const uint8_t* levels = texture->GetTextureData()->GetData();
    CallLayerGLES& layer = setup.device->GetCallLayer();
    uint32_t name = layer.GenTexture(2);
    for (auto _ : state)
    {
        layer.BindTexture(name, 2);
        size_t offset = 0;
        for (int32_t level = 0; level < kLevels; ++level)
        {
            const int32_t edge = std::max(kEdge >> level, 1);
            layer.GL().glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                    levels + offset);
            offset += static_cast<size_t>(edge) * static_cast<size_t>(edge) * 4;
        }
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    layer.DeleteTexture(name);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

BENCHMARK(TextureUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLayerUpload)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // At least 0.9x of the raw loop's rate: at most 1/0.9 of its time.
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"TextureUpload", "CallLayerUpload", 1.0 / 0.9}});
    return 0;
}
