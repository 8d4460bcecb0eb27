/*
 * Validates, uploads and builds mip levels for textures made of six equal square faces.
 * InitTexture forces the image count to six, and the upload and mip code check that count again
 * before touching the faces. Both unshare the pixel data first and then fetch its pointer anew.
 * The upload also files the texture in the registry, applies the sampler settings and drops the
 * pixels of a cube that is not readable.
 */
#include "Runtime/textures/Cubemap.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/TextureEdges.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/image/MipMaps.h"

namespace
{
constexpr int32_t kFaceCount = 6;
// Upload flags of GfxDevice::UploadTextureCube: always, and make the storage.
constexpr uint32_t kUploadAlways = 1;
constexpr uint32_t kUploadCreateStorage = 2;
} // namespace

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode)
{
    m_SourceTextures.resize(kFaceCount);
}

// The power-of-two test runs first, so 100 x 64 gets the size error and 64 x 32 the squareness
// error. The unnamed argument is the requested image count, which is ignored.
bool Cubemap::InitTexture(int32_t width, int32_t height, int32_t format, int32_t flags, int32_t,
                          int32_t mipCount, intptr_t nativeTexture)
{
    if (!IsPowerOfTwoEdge(width) || !IsPowerOfTwoEdge(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, mipCount, nativeTexture);
}

void Cubemap::UploadTexture(bool force)
{
    SharedTextureData* data = GetMutableTextureData();
    const bool sixFaces = data != nullptr && data->GetImageCount() == kFaceCount;
    if (GetGLWidth() != GetGLHeight() || !sixFaces)
        ErrorString("GetGLWidth() != GetGLHeight() || GetImageCount() != 6");
    // Faces that are not there cannot be handed to the device.
    if (!sixFaces || !IsGfxDeviceCreated())
        return;
    // Unsharing may change which data object the cube holds, so the pointer is read again. The
    // extra reference keeps the pixels alive for the device and is handed back through
    // ReleaseSharedTextureData.
    UnshareData();
    data = GetMutableTextureData();
    data->AddReference();
    GfxDevice& device = GetGfxDevice();
    // A forced or first upload passes 1 | 2 = 3 and makes the storage; later ones pass 1 and reuse
    // it.
    const uint32_t flags = force || !IsUploaded() ? kUploadAlways | kUploadCreateStorage : kUploadAlways;
    const int32_t colorSpace = GetActiveColorSpace() == kLinearColorSpace ? GetStoredColorSpace() : 0;
    device.UploadTextureCube(GetTextureID(), data->GetData(), static_cast<size_t>(data->GetImageSize()),
                             GetGLWidth(), data->GetFormat(), GetMipmapCount(), flags, colorSpace);
    device.ReleaseSharedTextureData(data);
    TextureRegistry::Update(GetTextureID(), this);
    // Set before ApplySettings, so that a repeat mode stored earlier never reaches the sampler
    // from here.
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    ApplySettings();
    SetUploaded(true);
    device.SetTextureName(GetTextureID(), GetName());
    // Must stay last: the upload above reads the very pixels that are released here.
    if (!IsReadable())
        ReleaseTextureData();
}

void Cubemap::RebuildMipMap()
{
    if (!HasMipMap())
        return;
    if (IsCompressedTextureFormat(GetTextureFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    const SharedTextureData* data = GetTextureData();
    if (data == nullptr || data->GetImageCount() != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    UnshareData();
    SharedTextureData* faces = GetMutableTextureData();
    // One edge serves for width and height because the faces are square. For edge 4 in RGBA32 the
    // chain has 16 + 4 + 1 = 21 texels, so a face needs at least 84 bytes.
    const int32_t edge = GetDataWidth();
    // Each face must hold its whole chain, down to 1 x 1.
    if (faces->GetImageSize() < static_cast<int64_t>(CalculateMipMapOffset(
                                    edge, edge, faces->GetFormat(), CalculateMipMapCount(edge, edge, 1))))
        return;
    for (int32_t face = 0; face < kFaceCount; ++face)
        CreateMipMap(faces->GetImageData(face), edge, edge, 1, faces->GetFormat());
}

template <typename TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Written after the base class's data; loading depends on this order.
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(Cubemap)

void RegisterCubemapClass()
{
    RegisterClassOf<Cubemap>();
}
