#pragma once
#include <cstdint>

// The kit's view of GPU textures for its outputs: the engine implements the allocator and hands it to the
// update manager; the kit asks it for a texture when it sets up an output, writes the texels through the
// texture's updater and releases the texture when the output goes.
namespace Enlighten
{
// Writes into a texture's CPU copy: face pointers (six for a cube map), pitches and the mip count, then
// commits the written texels to the device.
class IGpuTextureUpdater
{
public:
    virtual void Release() = 0;
    virtual uint8_t* GetFaceData(int32_t face) = 0;
    virtual int32_t GetRowPitch() const = 0;
    // -1 for a texture that is not a volume.
    virtual int32_t GetSlicePitch() const = 0;
    virtual int32_t GetMipCount() const = 0;
    virtual void Commit() = 0;
    // The kit's three notifications, in its order; what they announce is the kit's, an updater may ignore
    // them.
    virtual void FirstNotification() = 0;
    virtual void SecondNotification() = 0;
    virtual void ThirdNotification() = 0;
    virtual bool IsKitFormat(int32_t kitFormat) const = 0;

protected:
    virtual ~IGpuTextureUpdater() = default;
};

class IGpuTexture
{
public:
    virtual void Release() = 0;
    virtual IGpuTextureUpdater* GetUpdater() = 0;

protected:
    virtual ~IGpuTexture() = default;
};

// Null for a request the engine does not serve.
class IGpuTextureAllocator
{
public:
    virtual ~IGpuTextureAllocator() = default;
    // The kit's two further requests (first and last in its order), for textures whose use is the kit's.
    virtual IGpuTexture* AllocateFirstFurtherTexture(int32_t width, int32_t height, int32_t kitFormat) = 0;
    virtual IGpuTexture* AllocateSystemOutputTexture(int32_t width, int32_t height, int32_t kitFormat) = 0;
    virtual IGpuTexture* AllocateCubeMapTexture(int32_t faceSize, int32_t kitFormat) = 0;
    virtual IGpuTexture* AllocateSecondFurtherTexture(int32_t width, int32_t height, int32_t kitFormat) = 0;
};
} // namespace Enlighten
