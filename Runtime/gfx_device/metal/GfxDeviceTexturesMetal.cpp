/*
 * Maps texture IDs to Metal textures and tracks who holds them. An ID leads to a pooled record
 * with one texture reference and a sampler key, and RegisterTexture fills it for uploads, native
 * textures and surfaces alike. A full upload picks a pixel format, drops the small tail levels,
 * reuses or creates the texture and copies it slice by slice, converting where formats differ. A
 * render surface holds its own references beside the record's, so destroying one takes two steps:
 * the ID's record first, then the surface.
 */
#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/TextureIdMap.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/metal/PixelFormatsMetal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
bool IsPVRTC(int32_t format)
{
    return format >= 30 && format <= 33;
}

// The levels an upload keeps: those not smaller than the format's minimum mip size b, with
// k = floor(log2 b) + 1 levels dropped below it (k - 1 of them), at least one.
int32_t KeptLevelCount(int32_t mipCount, int32_t uploadFormat, bool cube)
{
    int32_t minimum = GetMinimumMipSize(uploadFormat);
    // For cubes in these two formats 16 replaces what the format itself reports, giving k = 5 and
    // dropping four levels.
    if (cube && (uploadFormat == 32 || uploadFormat == 33))
        minimum = 16;
    // A minimum of 4 gives k = 3 and drops two levels, so a chain of 10 keeps 8, while a minimum
    // of 1 drops none. A chain of 2 with minimum 4 would keep nothing, so its largest level stays.
    const int32_t k = static_cast<int32_t>(std::floor(std::log2(static_cast<double>(minimum)))) + 1;
    return mipCount > k - 1 ? mipCount - (k - 1) : 1;
}

int32_t FullChainOf(int32_t width, int32_t height)
{
    return CalculateMipCount(width, height, 1);
}
} // namespace

TextureRecordMetal* GfxDeviceMetal::RecordOf(int32_t textureID) const
{
    return static_cast<TextureRecordMetal*>(TextureIdMap::Find(textureID));
}

// The pointer is borrowed: the record keeps the reference, so a caller that stores it must retain
// it.
MTLTexture* GfxDeviceMetal::TextureOf(int32_t textureID) const
{
    const TextureRecordMetal* record = RecordOf(textureID);
    return record != nullptr ? record->texture : nullptr;
}

MTLSamplerState* GfxDeviceMetal::SamplerOf(int32_t textureID)
{
    TextureRecordMetal* record = RecordOf(textureID);
    return record != nullptr ? m_Samplers.SamplerFor(*m_Device, record->samplerKey) : nullptr;
}

// The record takes a reference of its own, so the caller must still release the one it had. A
// known ID keeps its record and sampler key; a null texture leaves the ID registered without one.
void GfxDeviceMetal::RegisterTexture(int32_t textureID, MTLTexture* texture)
{
    // Retaining comes before the old texture's release because both may be the same object, whose
    // last reference could otherwise go here.
    if (texture != nullptr)
        texture->Retain();
    if (TextureRecordMetal* record = RecordOf(textureID))
    {
        if (record->texture != nullptr)
            record->texture->Release();
        record->texture = texture;
        return;
    }
    TextureRecordMetal* record = TexturePoolMetal::Acquire();
    record->texture = texture;
    TextureIdMap::Insert(textureID, record);
}

// The integer is used as an MTLTexture pointer as it stands. UnregisterNativeTexture gives back
// the reference added here, not the owner's.
void GfxDeviceMetal::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t)
{
    RegisterTexture(textureID, reinterpret_cast<MTLTexture*>(nativeTexture));
}

// Gives up the record's reference only. A render surface holding the same texture keeps it alive
// until that surface is deallocated.
void GfxDeviceMetal::DeleteTexture(int32_t textureID)
{
    TextureRecordMetal* record = RecordOf(textureID);
    if (record == nullptr)
        return;
    if (record->texture != nullptr)
        record->texture->Release();
    TexturePoolMetal::Return(record);
    TextureIdMap::Erase(textureID);
}

void GfxDeviceMetal::UnregisterNativeTexture(int32_t textureID)
{
    DeleteTexture(textureID);
}

// The settings live in the record, so the ID must be registered first; for an unknown ID they are
// dropped, not kept for a later upload.
void GfxDeviceMetal::SetTextureParams(int32_t textureID, int32_t, int32_t filter, int32_t wrap,
                                      int32_t anisotropy, bool hasMipmaps, int32_t, float)
{
    TextureRecordMetal* record = RecordOf(textureID);
    if (record == nullptr)
        return;
    record->samplerKey[kSamplerKeyFilter] = static_cast<uint8_t>(filter);
    record->samplerKey[kSamplerKeyWrap] = static_cast<uint8_t>(wrap);
    // Each key entry is one byte. Clamping turns 300 into 255, where the bare cast would wrap it
    // to 44, and turns -1 into 0.
    record->samplerKey[kSamplerKeyAnisotropy] = static_cast<uint8_t>(std::clamp(anisotropy, 0, 255));
    record->samplerKey[kSamplerKeyFlags] = hasMipmaps ? 1 : 0;
}

void GfxDeviceMetal::UploadTexture2D(int32_t textureID, int32_t, const uint8_t* data, size_t dataSize,
                                     int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                     uint32_t, int32_t colorSpace)
{
    if (width == 0 || height == 0)
        return;
    Upload(textureID, MTLTextureType2D, data, dataSize, 0, width, height, 1, format, mipCount,
           colorSpace != 0);
}

// The six faces lie faceDataSize bytes apart, each with its own chain of levels.
void GfxDeviceMetal::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t faceDataSize,
                                       int32_t size, int32_t format, int32_t mipCount, uint32_t,
                                       int32_t colorSpace)
{
    Upload(textureID, MTLTextureTypeCube, data, faceDataSize * 6, faceDataSize, size, size, 1, format,
           mipCount, colorSpace != 0);
}

void GfxDeviceMetal::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                     int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                     uint32_t, int32_t)
{
    Upload(textureID, MTLTextureType3D, data, dataSize, 0, width, height, depth, format, mipCount, false);
}

// The checks on the data run before any texture is touched, so refused data leaves the ID's
// present texture as it was.
void GfxDeviceMetal::Upload(int32_t textureID, MTLTextureType type, const uint8_t* data, size_t dataSize,
                            size_t faceStride, int32_t width, int32_t height, int32_t depth, int32_t format,
                            int32_t mipCount, bool srgb)
{
    if (width <= 0 || height <= 0 || depth <= 0 || data == nullptr)
        return;
    const UploadFormatMetal upload = UploadFormatOfMetal(format, srgb);
    const bool cube = type == MTLTextureTypeCube;
    const int32_t levels = KeptLevelCount(std::max(mipCount, 1), upload.uploadFormat, cube);
    const int32_t faces = cube ? 6 : 1;

    // The levels are read one after another from each face's data: refuse data shorter than that.
    size_t faceBytes = 0;
    // Sizes are in the caller's format, since the data is laid out that way, and dropped levels
    // are not counted. An 8 by 2 texture with three kept levels adds up 8 by 2, 4 by 1 and 2 by 1;
    // the clamp keeps the height from reaching 0.
    for (int32_t level = 0; level < levels; ++level)
        faceBytes += static_cast<size_t>(GetImageSizeInBytes(std::max(width >> level, 1),
                                                             std::max(height >> level, 1), format)) *
                     static_cast<size_t>(std::max(depth >> level, 1));
    // For a cube the stride must cover one face's levels, or reading a face would run into the
    // next one.
    if ((cube ? faceStride : dataSize) < faceBytes)
    {
        ErrorString("Metal: texture upload data is shorter than its levels");
        return;
    }

    MTLTexture* texture = TextureOf(textureID);
    if (texture != nullptr)
    {
        // A texture of another size, format or level count cannot take the levels in place.
        const MTLTextureDescriptor& old = texture->Descriptor();
        // levels is the kept count, so repeating an upload finds a match even when some levels
        // were dropped. Clearing the local pointer releases nothing; the record holds the old
        // texture until RegisterTexture swaps it.
        if (old.textureType != type || old.pixelFormat != upload.pixelFormat ||
            old.width != static_cast<uint32_t>(width) || old.height != static_cast<uint32_t>(height) ||
            old.depth != static_cast<uint32_t>(depth) ||
            old.mipmapLevelCount != static_cast<uint32_t>(levels))
            texture = nullptr;
    }
    if (texture == nullptr)
    {
        MTLTextureDescriptor descriptor;
        descriptor.textureType = type;
        descriptor.pixelFormat = upload.pixelFormat;
        descriptor.width = static_cast<uint32_t>(width);
        descriptor.height = static_cast<uint32_t>(height);
        descriptor.depth = static_cast<uint32_t>(depth);
        descriptor.arrayLength = 1;
        descriptor.mipmapLevelCount = static_cast<uint32_t>(levels);
        texture = m_Device->NewTextureWithDescriptor(descriptor);
        // The old texture does not fit the request, so the ID is removed and later lookups find
        // nothing.
        if (texture == nullptr)
        {
            DeleteTexture(textureID);
            return;
        }
        RegisterTexture(textureID, texture);
        // RegisterTexture took its own reference, so the one from creation is given back. The
        // pointer stays usable below because the record holds the texture.
        texture->Release();
    }

    const bool converts = upload.uploadFormat != format;
    for (int32_t face = 0; face < faces; ++face)
    {
        const uint8_t* source = data + static_cast<size_t>(face) * faceStride;
        std::vector<uint8_t> scratch;
        // Sized for one slice of the largest level; smaller levels and further depth slices reuse
        // it.
        if (converts)
            scratch.resize(static_cast<size_t>(GetImageSizeInBytes(width, height, upload.uploadFormat)));
        for (int32_t level = 0; level < levels; ++level)
        {
            const int32_t w = std::max(width >> level, 1);
            const int32_t h = std::max(height >> level, 1);
            const int32_t d = std::max(depth >> level, 1);
            // Stepping through the source uses the caller's format, while the strides given to
            // Metal use the upload format.
            const size_t sliceBytes = static_cast<size_t>(GetImageSizeInBytes(w, h, format));
            const bool pvrtc = IsPVRTC(upload.uploadFormat);
            // Metal takes PVRTC data with row and image strides of 0.
            const size_t rowBytes =
                pvrtc ? 0 : static_cast<size_t>(GetRowBytesFromWidthAndFormat(w, upload.uploadFormat));
            const size_t imageBytes =
                pvrtc ? 0 : static_cast<size_t>(GetImageSizeInBytes(w, h, upload.uploadFormat));
            // A depth slice goes up as a region one deep at origin z, a cube face as the slice
            // index. source moves on after each slice and so reaches the next level by itself: a
            // texture 4 deep reads 4, 2, then 1 slices.
            for (int32_t z = 0; z < d; ++z)
            {
                const uint8_t* bytes = source;
                if (converts)
                {
                    ImageView from;
                    from.Init(w, h, GetRowBytesFromWidthAndFormat(w, format), static_cast<uint32_t>(format),
                              const_cast<uint8_t*>(source));
                    ImageView to;
                    to.Init(w, h, GetRowBytesFromWidthAndFormat(w, upload.uploadFormat),
                            static_cast<uint32_t>(upload.uploadFormat), scratch.data());
                    BlitImageViews(to, from, 0);
                    bytes = scratch.data();
                }
                // Metal copies the bytes during this call, so scratch can be overwritten for the
                // next slice.
                texture->ReplaceRegion(MTLRegion{{0, 0, static_cast<uint32_t>(z)},
                                                 {static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1}},
                                       static_cast<uint32_t>(level), static_cast<uint32_t>(face), bytes,
                                       rowBytes, imageBytes);
                source += sliceBytes;
            }
        }
    }
}

void GfxDeviceMetal::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize,
                                            int32_t mipLevel, int32_t x, int32_t y, int32_t width,
                                            int32_t height, int32_t format, int32_t colorSpace)
{
    // This path writes into an existing texture and does not create one.
    MTLTexture* texture = TextureOf(textureID);
    if (texture == nullptr || data == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || mipLevel < 0)
        return;
    const size_t rowBytes = static_cast<size_t>(GetRowBytesFromWidthAndFormat(width, format));
    if (dataSize < rowBytes * static_cast<size_t>(height))
    {
        ErrorString("Metal: texture upload data is shorter than its rectangle");
        return;
    }
    const MTLRegion region = MTLRegionMake2D(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                             static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    const UploadFormatMetal upload = UploadFormatOfMetal(format, colorSpace != 0);
    if (upload.uploadFormat == format)
    {
        texture->ReplaceRegion(region, static_cast<uint32_t>(mipLevel), data, rowBytes);
        return;
    }
    std::vector<uint8_t> converted(
        static_cast<size_t>(GetImageSizeInBytes(width, height, upload.uploadFormat)));
    ImageView from;
    from.Init(width, height, static_cast<int32_t>(rowBytes), static_cast<uint32_t>(format),
              const_cast<uint8_t*>(data));
    ImageView to;
    to.Init(width, height, GetRowBytesFromWidthAndFormat(width, upload.uploadFormat),
            static_cast<uint32_t>(upload.uploadFormat), converted.data());
    BlitImageViews(to, from, 0);
    // The stride is that of the converted rows; rowBytes describes the caller's and may differ.
    texture->ReplaceRegion(region, static_cast<uint32_t>(mipLevel), converted.data(),
                           static_cast<size_t>(to.rowBytes));
}

// Leaves the texture pointers to the caller. Samples are forced into 1 to 4, so 0 becomes 1 and 8
// becomes 4, and later steps read the clamped value from the surface.
void GfxDeviceMetal::FillSurface(RenderSurfaceMetal& surface, int32_t textureID, int32_t width,
                                 int32_t height, int32_t samples, uint32_t flags, bool color, bool backBuffer)
{
    surface.textureID = textureID;
    surface.width = width;
    surface.height = height;
    surface.depth = 0;
    surface.samples = std::clamp(samples, 1, 4);
    surface.flags = flags;
    surface.colorSurface = color ? 1 : 0;
    surface.backBuffer = backBuffer ? 1 : 0;
}

// The surface keeps the reference from creation, and for a nonzero ID the record adds a second.
// The returned descriptor lets the caller derive a matching second texture.
MTLTextureDescriptor GfxDeviceMetal::MakeSurfaceTexture(RenderSurfaceMetal& surface, int32_t dimension,
                                                        MTLPixelFormat format)
{
    MTLTextureDescriptor descriptor;
    descriptor.textureType = dimension == 4        ? MTLTextureTypeCube
                             : surface.samples > 1 ? MTLTextureType2DMultisample
                                                   : MTLTextureType2D;
    descriptor.pixelFormat = format;
    descriptor.width = static_cast<uint32_t>(std::max(surface.width, 0));
    descriptor.height = static_cast<uint32_t>(std::max(surface.height, 0));
    descriptor.mipmapLevelCount = (surface.flags & kMetalSurfaceMipMapped) != 0
                                      ? static_cast<uint32_t>(FullChainOf(surface.width, surface.height))
                                      : 1;
    descriptor.sampleCount = static_cast<uint32_t>(surface.samples);
    surface.texture = m_Device->NewTextureWithDescriptor(descriptor);
    if (surface.textureID != 0 && surface.texture != nullptr)
        RegisterTexture(surface.textureID, surface.texture);
    return descriptor;
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderColorSurface(int32_t textureID, int32_t width, int32_t height,
                                                            int32_t samples, int32_t, int32_t dimension,
                                                            int32_t format, uint32_t flags)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(true));
    FillSurface(*surface, textureID, width, height, samples, flags, true, false);
    if ((flags & kMetalSurfaceNoTexture) != 0)
        return surface;
    const MTLTextureDescriptor descriptor = MakeSurfaceTexture(
        *surface, dimension, ColorPixelFormatMetal(format, (flags & kMetalSurfaceSRGB) != 0));
    // The second texture of a multisampled color surface is its single-sample partner, which
    // ResolveColorSurface later hands to a destination.
    if (surface->samples > 1)
    {
        MTLTextureDescriptor resolve = descriptor;
        resolve.sampleCount = 1;
        resolve.textureType = MTLTextureType2D;
        surface->secondTexture = m_Device->NewTextureWithDescriptor(resolve);
    }
    return surface;
}

RenderSurfaceBase* GfxDeviceMetal::CreateRenderDepthSurface(int32_t textureID, int32_t width, int32_t height,
                                                            int32_t samples, int32_t dimension,
                                                            int32_t depthFormat, uint32_t flags)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(false));
    FillSurface(*surface, textureID, width, height, samples, flags, false, false);
    if ((flags & kMetalSurfaceNoTexture) != 0)
        return surface;
    const MTLTextureDescriptor descriptor =
        MakeSurfaceTexture(*surface, dimension, DepthPixelFormatMetal(depthFormat));
    // This depth format keeps stencil in a separate texture; copying the descriptor keeps its
    // size, type and sample count equal to the depth texture's.
    if (depthFormat == 2)
    {
        MTLTextureDescriptor stencil = descriptor;
        stencil.pixelFormat = MTLPixelFormatStencil8;
        surface->secondTexture = m_Device->NewTextureWithDescriptor(stencil);
    }
    return surface;
}

// A back buffer surface is left alone, as is the caller's pointer to it. Otherwise the ID must be
// read before the surface is freed, and the caller's pointer is set to null.
void GfxDeviceMetal::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr || surface->backBuffer != 0)
        return;
    if (surface->textureID != 0)
        DeleteTexture(surface->textureID);
    DeallocRenderSurface(surface);
    surface = nullptr;
}

// No pixels are copied here: the destination drops its texture and shares the source's second one,
// then held by both surfaces and, for a nonzero ID, by the record too.
void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr)
        return;
    auto* from = static_cast<RenderSurfaceMetal*>(source);
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    if (from->secondTexture == nullptr || from->secondTexture == to->texture)
        return;
    from->secondTexture->Retain();
    if (to->texture != nullptr)
        to->texture->Release();
    to->texture = from->secondTexture;
    if (to->textureID != 0)
        RegisterTexture(to->textureID, to->texture);
}

// Nothing is cleared or freed; only the surface's load action changes.
void GfxDeviceMetal::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        surface->loadAction = kLoadActionDontCare;
}

RenderSurfaceBase* GfxDeviceMetal::AllocRenderSurface(bool color)
{
    RenderSurfaceMetal* surface = OXLEN_NEW(RenderSurfaceMetal, kMemGfxDevice);
    surface->colorSurface = color ? 1 : 0;
    return surface;
}

void GfxDeviceMetal::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination == nullptr || source == nullptr || destination == source)
        return;
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    const auto* from = static_cast<const RenderSurfaceMetal*>(source);
    // The destination gets references of its own, so each surface can later be deallocated by
    // itself.
    for (MTLTexture* texture : {from->texture, from->secondTexture})
        if (texture != nullptr)
            texture->Retain();
    for (MTLTexture* texture : {to->texture, to->secondTexture})
        if (texture != nullptr)
            texture->Release();
    // Assigning through the base type copies the shared description, texture ID included; the two
    // texture pointers are set separately.
    static_cast<RenderSurfaceBase&>(*to) = static_cast<const RenderSurfaceBase&>(*from);
    to->texture = from->texture;
    to->secondTexture = from->secondTexture;
}

// Drops the surface's references and its memory but leaves the ID's record, which takes a
// DeleteTexture call to remove.
void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    if (metal == nullptr)
        return;
    for (MTLTexture* texture : {metal->texture, metal->secondTexture})
        if (texture != nullptr)
            texture->Release();
    OXLEN_DELETE(metal, kMemGfxDevice);
}

RenderSurfaceBase* GfxDeviceMetal::WrapShellTexture(RenderSurfaceBase* previous, bool color,
                                                    MTLTexture* texture, MTLTexture* secondTexture,
                                                    int32_t width, int32_t height, int32_t samples,
                                                    bool backBuffer)
{
    // Reusing the previous surface's ID lets code that kept the ID reach the new texture. The
    // previous surface is not freed here.
    const int32_t textureID =
        previous != nullptr && previous->textureID != 0 ? previous->textureID : CreateTextureID();
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(color));
    FillSurface(*surface, textureID, width, height, samples, 0, color, backBuffer);
    RegisterTexture(textureID, texture);
    // These references belong to the surface, on top of the one RegisterTexture took for the first
    // texture.
    for (MTLTexture* held : {texture, secondTexture})
        if (held != nullptr)
            held->Retain();
    surface->texture = texture;
    surface->secondTexture = secondTexture;
    return surface;
}

RenderSurfaceBase* GfxDeviceMetal::CreateProxySurface(bool color, int32_t width, int32_t height,
                                                      int32_t samples)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurface(color));
    // With ID 0, DestroyRenderSurface frees this surface without touching the texture map.
    FillSurface(*surface, 0, width, height, samples, kMetalSurfaceNoTexture, color, false);
    return surface;
}

// Unlike DestroyRenderSurface, this also frees a back buffer surface, and it leaves the ID
// registered.
void GfxDeviceMetal::FreeSurfaceRecord(RenderSurfaceBase* surface)
{
    DeallocRenderSurface(surface);
}
