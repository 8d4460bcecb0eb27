#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

class DataBufferGLES;
class GfxDeviceGLES;

// The kinds of TFMethod, as the skinning program key and program text know them.
enum TFMethodKind : int32_t
{
    kTFMethodUniformArray = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

// How the bones of one skin pose buffer reach the skinning program: each bone as three vec4 rows.
class TFMethod
{
public:
    explicit TFMethod(int32_t kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Writable storage for the floats.
    virtual float* Lock(int32_t floatCount) = 0;
    // Makes the written floats available to the GPU.
    virtual void Unlock() = 0;
    // Makes the bones visible to the bound program (location: its uniform location or block index).
    virtual void Bind(int32_t location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool CanHandle(int32_t boneCount) const = 0;

    int32_t Kind() const { return m_Kind; }

private:
    int32_t m_Kind;
};

// Bones as a uniform array of vec4, held on the CPU and sent at each bind.
class UniformTFMethod final : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniformArray) {}
    float* Lock(int32_t floatCount) override;
    void Unlock() override {}
    void Bind(int32_t location) override;
    void AfterDraw() override {}
    bool CanHandle(int32_t boneCount) const override;
    // Whether the vertex uniforms hold the bones next to the program's other uniforms.
    static bool Handles(int32_t boneCount);

private:
    dynamic_array<float> m_Floats = dynamic_array<float>(kMemGfxDevice);
};

// Bones in a pooled uniform buffer, a fresh one at every lock so that one the GPU still reads is never
// overwritten; bound at uniform binding 0.
class UniformBufferTFMethod final : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* Lock(int32_t floatCount) override;
    void Unlock() override;
    void Bind(int32_t location) override;
    void AfterDraw() override;
    bool CanHandle(int32_t boneCount) const override;
    static bool Handles(int32_t boneCount);

private:
    DataBufferGLES* m_Buffer = nullptr;
};

// Bones in RGBA float textures 3 texels wide and a texel high per bone, three in turn so that the one a draw
// read is not rewritten before the next two: an update after a draw moves to the next texture (draws between
// two updates all read the last one). Bound on texture unit 0 through the device's unit cache.
class TextureTFMethod final : public TFMethod
{
public:
    explicit TextureTFMethod(GfxDeviceGLES& device);
    ~TextureTFMethod() override;
    float* Lock(int32_t floatCount) override;
    void Unlock() override;
    void Bind(int32_t location) override;
    void AfterDraw() override;
    bool CanHandle(int32_t boneCount) const override;
    static bool Handles(int32_t boneCount);

    uint32_t CurrentTexture() const { return m_Textures[m_Current]; }

private:
    static constexpr int32_t kTextureCount = 3;

    GfxDeviceGLES& m_Device;
    dynamic_array<float> m_Floats = dynamic_array<float>(kMemGfxDevice);
    uint32_t m_Textures[kTextureCount] = {};
    int32_t m_AllocatedBones[kTextureCount] = {};
    int32_t m_Current = 0;
    int32_t m_BoneCount = 0;
    bool m_Drawn = false;
};
