// A 2048 x 2048 RGBA32 texture with its 12 levels uploaded again and again, two ways. A forced
// Texture2D::UploadTexture refills the device texture's storage (the OpenGL ES device ignores the
// create-storage upload flag: with immutable storage it writes the levels with glTexSubImage2D), against the
// same glTexSubImage2D calls by hand into storage made once. An upload into fresh storage (the device texture
// deleted first, so that the upload makes it anew), against the same by hand: a new texture name, its storage
// and the level writes (glTexStorage2D and glTexSubImage2D where the device uses immutable storage, else
// glTexImage2D). The loop of glTexImage2D calls of earlier figures stays beside them. Each upload ends with
// glFinish, so that both sides pay for the driver's copy. Rates are in bytes per second of level data; the
// ratio rows compare the times.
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

void TextureUploadIntoFreshStorage(benchmark::State& state)
{
    DeviceSetup setup;
    Texture2D* texture = MakeTexture();
    for (auto _ : state)
    {
        GetGfxDevice().DeleteTexture(texture->GetTextureID());
        texture->UploadTexture(true);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

// Writes the levels into the bound texture's storage, or gives it new storage with them (glTexImage2D).
void WriteLevels(const EntryPointsGLES& gl, const uint8_t* levels, bool intoStorage)
{
    size_t offset = 0;
    for (int32_t level = 0; level < kLevels; ++level)
    {
        const int32_t edge = std::max(kEdge >> level, 1);
        if (intoStorage)
            gl.glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, edge, edge, GL_RGBA, GL_UNSIGNED_BYTE,
                               levels + offset);
        else
            gl.glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, edge, edge, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            levels + offset);
        offset += static_cast<size_t>(edge) * static_cast<size_t>(edge) * 4;
    }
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
        WriteLevels(layer.GL(), levels, false);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    layer.DeleteTexture(name);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

// Storage for the levels made as the device makes it: immutable where it can, else by glTexImage2D.
void MakeStorage(const EntryPointsGLES& gl, const uint8_t* levels)
{
    if (GetGfxCaps().gles.hasTextureStorage)
    {
        gl.glTexStorage2D(GL_TEXTURE_2D, kLevels, GL_RGBA8, kEdge, kEdge);
        WriteLevels(gl, levels, true);
    }
    else
        WriteLevels(gl, levels, false);
}

void CallLayerRefill(benchmark::State& state)
{
    DeviceSetup setup;
    Texture2D* texture = MakeTexture();
    const uint8_t* levels = texture->GetTextureData()->GetData();
    CallLayerGLES& layer = setup.device->GetCallLayer();
    uint32_t name = layer.GenTexture(2);
    layer.BindTexture(name, 2);
    MakeStorage(layer.GL(), levels);
    for (auto _ : state)
    {
        layer.BindTexture(name, 2);
        WriteLevels(layer.GL(), levels, true);
        glFinish();
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    layer.DeleteTexture(name);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

void CallLayerFreshStorage(benchmark::State& state)
{
    DeviceSetup setup;
    Texture2D* texture = MakeTexture();
    const uint8_t* levels = texture->GetTextureData()->GetData();
    CallLayerGLES& layer = setup.device->GetCallLayer();
    for (auto _ : state)
    {
        uint32_t name = layer.GenTexture(2);
        layer.BindTexture(name, 2);
        MakeStorage(layer.GL(), levels);
        glFinish();
        layer.DeleteTexture(name);
    }
    state.SetBytesProcessed(state.iterations() * kLevelBytes);
    DestroyObjectByInstanceID(texture->GetInstanceID());
}

BENCHMARK(TextureUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLayerRefill)->Unit(benchmark::kMillisecond);
BENCHMARK(TextureUploadIntoFreshStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLayerFreshStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLayerUpload)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // At least 0.9x of the hand-written rate: at most 1/0.9 of its time, for the refill and the fresh
    // storage; beside them, both against the glTexImage2D loop.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"TextureUpload", "CallLayerRefill", 1.0 / 0.9},
                                     {"TextureUploadIntoFreshStorage", "CallLayerFreshStorage", 1.0 / 0.9},
                                     {"TextureUpload", "CallLayerUpload", 0},
                                     {"TextureUploadIntoFreshStorage", "CallLayerUpload", 0}});
    return 0;
}
