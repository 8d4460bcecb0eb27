#include "Runtime/textures/Texture3D.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/image/MipMaps.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
constexpr int32_t kLastVolumeFormat = 9;
constexpr uint32_t kDataAlignment = 32;
constexpr uint8_t k3DFillByte = 205;
// Upload flags of GfxDevice::UploadTexture3D.
constexpr uint32_t kUploadCreate = 2;
constexpr uint32_t kUploadReplace = 0;
// The awake mode of an object made from code.
constexpr int32_t kAwakeFromCode = 4;

// Zero counts as a power of two: a zero edge gives zero-sized levels. Negative edges are not.
bool IsPowerOfTwoOrZero(int32_t edge)
{
    const auto value = static_cast<uint32_t>(edge);
    return edge >= 0 && (value & (value - 1)) == 0;
}

int64_t LevelEdge(int32_t edge, int32_t level)
{
    return edge == 0 ? 0 : GetMipLevelEdge(edge, level);
}

bool IsVolumeFormat(int32_t format)
{
    return format <= kLastVolumeFormat && IsValidTextureFormat(format);
}
} // namespace

int64_t VolumeLevelBytes(int32_t width, int32_t height, int32_t depth, int32_t format, int32_t mipCount)
{
    const int64_t pixelBytes = GetBytesFromTextureFormat(format);
    if (pixelBytes <= 0)
        return -1;
    int64_t bytes = 0;
    for (int32_t level = 0; level < mipCount; ++level)
        bytes += pixelBytes * LevelEdge(width, level) * LevelEdge(height, level) * LevelEdge(depth, level);
    return bytes;
}

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D()
{
    UnloadFromGfxDevice(true);
    OXLEN_FREE(kMemTexture, m_Data);
}

uint8_t* Texture3D::AllocateData(uint32_t size, int32_t format)
{
    const size_t total = static_cast<size_t>(size) + static_cast<size_t>(GetBytesFromTextureFormat(format));
    return static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTexture, total, kDataAlignment));
}

void Texture3D::ReplaceData(uint8_t* data, uint32_t size)
{
    OXLEN_FREE(kMemTexture, m_Data);
    UnloadFromGfxDevice(false);
    m_Data = data;
    m_DataSize = size;
    SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
}

bool Texture3D::InitTexture(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMaps)
{
    const int32_t instanceID = GetInstanceID();
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", instanceID);
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", instanceID);
        return false;
    }
    if (width > kMaxEdge || height > kMaxEdge || depth > kMaxEdge)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", instanceID);
        return false;
    }
    // A texture too large keeps its old size with its old buffer, so that its size never describes more
    // texels than the buffer holds.
    const int32_t mipCount = mipMaps ? CalculateMipMapCount(width, height, depth) : 1;
    const int64_t size = VolumeLevelBytes(width, height, depth, format, mipCount);
    if (size >= static_cast<int64_t>(1) << 31)
    {
        ErrorStringObject("Texture3D is too large", instanceID);
        return false;
    }
    uint8_t* data = AllocateData(static_cast<uint32_t>(size), format);
    if (data == nullptr)
        return false;
    std::memset(data, k3DFillByte,
                static_cast<size_t>(size) + static_cast<size_t>(GetBytesFromTextureFormat(format)));
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    ReplaceData(data, static_cast<uint32_t>(size));
    return true;
}

void Texture3D::Apply(bool updateMipMaps)
{
    if (updateMipMaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::UploadTexture(bool force)
{
    // Without texels there is nothing the device could take.
    if (!IsGfxDeviceCreated() || !GetGfxCaps().has3DTextures || m_Data == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t flags = force || !m_Uploaded ? kUploadCreate : kUploadReplace;
    device.UploadTexture3D(GetTextureID(), m_Data, m_DataSize, m_Width, m_Height, m_Depth, m_Format,
                           m_MipCount, flags, 0);
    TextureRegistry::Update(GetTextureID(), this);
    ApplySettings();
    device.SetTextureName(GetTextureID(), GetName());
    m_Uploaded = true;
}

void Texture3D::RebuildMipMap()
{
    if (m_MipCount == 1 || m_Data == nullptr || m_DataSize == 0)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

bool Texture3D::ExtractImage(ImageView& image, int32_t) const
{
    if (m_Data == nullptr || m_DataSize == 0)
        return false;
    const ImageReference source(m_Width, m_Height, m_Width * GetBytesFromTextureFormat(m_Format), m_Format,
                                m_Data);
    ImageReference destination(image.width, image.height, image.rowBytes, static_cast<int32_t>(image.format),
                               image.data);
    destination.BlitImage(source, kImageBlitBilinear);
    return true;
}

void Texture3D::UnloadFromGfxDevice(bool)
{
    if (m_Uploaded && IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(GetTextureID());
    m_Uploaded = false;
}

void Texture3D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & ~kAwakeFromCode) != 0 || m_Data != nullptr)
        UploadTexture(false);
}

void Texture3D::CleanupBeforeDestroy()
{
    UnloadFromGfxDevice(true);
    Super::CleanupBeforeDestroy();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

bool Texture3D::AcceptStoredData(int32_t width, int32_t height, int32_t depth, int32_t format,
                                 int32_t mipCount, uint32_t dataSize, int32_t blockSize)
{
    OXLEN_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
    UnloadFromGfxDevice(false);
    const bool edgesFit = IsPowerOfTwoOrZero(width) && IsPowerOfTwoOrZero(height) &&
                          IsPowerOfTwoOrZero(depth) && width <= kMaxEdge && height <= kMaxEdge &&
                          depth <= kMaxEdge;
    const bool fits =
        edgesFit && IsVolumeFormat(format) && mipCount >= 1 && static_cast<int64_t>(blockSize) == dataSize &&
        mipCount <= CalculateMipMapCount(width, height, depth) &&
        VolumeLevelBytes(width, height, depth, format, mipCount) == static_cast<int64_t>(dataSize);
    if (!fits)
    {
        char text[256];
        std::snprintf(
            text, sizeof(text),
            "Texture3D '%s' has image data that does not fit its size, format and mip count; it is not "
            "loaded",
            GetName());
        ErrorStringObject(text, GetInstanceID());
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    uint8_t* data = AllocateData(dataSize, format);
    if (data == nullptr)
        return false;
    ReplaceData(data, dataSize);
    return true;
}

template <typename TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    int32_t width = m_Width;
    int32_t height = m_Height;
    int32_t depth = m_Depth;
    int32_t format = m_Format;
    int32_t mipCount = m_MipCount;
    transfer.Transfer(width, "m_Width");
    transfer.Transfer(height, "m_Height");
    transfer.Transfer(depth, "m_Depth");
    transfer.Transfer(format, "m_Format");
    if (transfer.IsOldVersion(1))
    {
        bool mipMap = false;
        transfer.Transfer(mipMap, "m_MipMap");
        mipCount = mipMap ? CalculateMipMapCount(width, height, depth) : 1;
    }
    else
        transfer.Transfer(mipCount, "m_MipCount");
    transfer.Align();
    uint32_t dataSize = m_DataSize;
    transfer.Transfer(dataSize, "m_DataSize");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    int32_t imageBytes = static_cast<int32_t>(dataSize);
    transfer.TransferTypelessSize(imageBytes, "image data");
    if constexpr (TransferFunction::IsReading())
    {
        if (!AcceptStoredData(width, height, depth, format, mipCount, dataSize, imageBytes))
        {
            transfer.TransferTypelessBytes(imageBytes, nullptr);
            return;
        }
        transfer.TransferTypelessBytes(imageBytes, m_Data);
    }
    else
        transfer.TransferTypelessBytes(imageBytes, m_Data);
}

OXLEN_DEFINE_TRANSFER(Texture3D)

void RegisterTexture3DClass()
{
    RegisterClassOf<Texture3D>();
}
