/*
 * Keeps a texture's pixels in reference-counted data and puts them on the device as one or two
 * textures. Pixels arrive through InitTexture or, when read from a file, through Transfer and
 * AcceptStoredData; writers first detach data that others still hold. UploadTexture sends a main
 * copy and, when the data's size differs from the device size and the usage mode is not always
 * padded, a second unscaled copy under its own ID, which GetTextureID then prefers. A texture that
 * is not readable drops its data after the upload, so edits and mip levels must be finished before
 * it.
 */
#include "Runtime/textures/Texture2D.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/TextureDeviceSize.h"
#include "Runtime/textures/TextureEdges.h"
#include "Runtime/textures/TextureLevelUpload.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/TextureUploadQueue.h"
#include "Runtime/textures/TextureUsageMode.h"
#include "Runtime/textures/image/MipMaps.h"

#include <cstdio>
#include <limits>

namespace
{
// Upload flags of GfxDevice::UploadTexture2D.
constexpr uint32_t k2DUploadAlways = 1;
constexpr uint32_t k2DUploadCreateStorage = 2;
constexpr uint32_t kUploadDeviceFlag = 4;
constexpr uint32_t kUploadKeepsCPUCopy = 16;

// Awake mode bits: the upload waits, and the object was read from a file.
constexpr int32_t kAwakeNoUpload = 32;
constexpr int32_t kAwakeFromFileBit = 2;

// Bytes of levels 0 .. mipCount - 1 of a width x height image, without wrapping; above 2^31 means too large.
int64_t LevelBytes(int32_t width, int32_t height, int32_t format, int32_t mipCount)
{
    int64_t bytes = 0;
    for (int32_t level = 0; level < mipCount; ++level)
    {
        const int32_t w = GetMipLevelEdge(width, level);
        const int32_t h = GetMipLevelEdge(height, level);
        // For 8 x 8 in a 4-byte format with 4 levels the sum is 256 + 64 + 16 + 4 = 340. A
        // compressed size that comes back negative is read as unsigned, so it counts as 2^31 or
        // more instead of lowering the sum.
        bytes += IsCompressedTextureFormat(format)
                     ? static_cast<int64_t>(static_cast<uint32_t>(CalculateImageSize(w, h, format)))
                     : static_cast<int64_t>(w) * h * GetBytesFromTextureFormat(format);
    }
    return bytes;
}

// The unsigned cast lets one comparison catch negative sides too: -1 becomes 4294967295. A side of
// 0 passes.
bool IsOutOfRange(int32_t width, int32_t height)
{
    return static_cast<uint32_t>(width) > Texture2D::kMaxSize ||
           static_cast<uint32_t>(height) > Texture2D::kMaxSize;
}

// Reverses the bytes of each 16-bit pixel or each 32-bit float in place, for data stored in the
// other byte order. Formats outside these two groups are left as read.
void SwapPixelWords(SharedTextureData& data)
{
    const int32_t format = data.GetFormat();
    uint8_t* bytes = data.GetData();
    const size_t size = data.GetDataSize();
    if (format == kTexFormatARGB4444 || format == kTexFormatRGB565 || format == kTexFormatRGBA4444)
    {
        for (size_t offset = 0; offset + 2 <= size; offset += 2)
            std::swap(bytes[offset], bytes[offset + 1]);
    }
    else if (format == kTexFormatARGBFloat)
    {
        for (size_t offset = 0; offset + 4 <= size; offset += 4)
        {
            std::swap(bytes[offset], bytes[offset + 3]);
            std::swap(bytes[offset + 1], bytes[offset + 2]);
        }
    }
}

void ReleaseData(SharedTextureData*& data)
{
    GetGfxDevice().ReleaseSharedTextureData(data);
    data = nullptr;
}
} // namespace

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (IsGfxDeviceCreated())
        m_UnscaledTexID = GetGfxDevice().CreateTextureID();
}

Texture2D::~Texture2D()
{
    ReleaseTextureData();
    UnloadFromGfxDevice(true);
}

void Texture2D::ReleaseTextureData()
{
    if (m_TexData != nullptr)
    {
        m_TexData->Release();
        m_TexData = nullptr;
    }
}

MemoryLabel Texture2D::GetDataLabel() const
{
    return GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

bool Texture2D::InitTexture(int32_t width, int32_t height, int32_t format, int32_t flags, int32_t imageCount,
                            int32_t mipCount, intptr_t nativeTexture)
{
    if (IsOutOfRange(width, height))
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kTextureCreateMipMaps) != 0;
    const int32_t deviceWidth = GetDeviceSize(width, mipMaps, format);
    const int32_t deviceHeight = GetDeviceSize(height, mipMaps, format);
    const int32_t fullChain = CalculateMipMapCount(deviceWidth, deviceHeight, 1);
    if (mipCount == -1)
        mipCount = mipMaps ? fullChain : 1;
    // A count outside the chain falls back to one level and is not clamped: with a full chain of
    // 4, a request for 5 gives 1.
    if (mipCount <= 0 || mipCount > fullChain)
        mipCount = 1;
    // The image holds exactly the levels the mip count names, so that no level is read past the data.
    const int64_t imageSize = LevelBytes(width, height, format, mipCount);
    // The padding is added once behind all images, not per image. The sums are 64-bit, so an
    // oversized request is refused here and does not wrap in the 32-bit cast below.
    const int64_t totalSize = imageSize * imageCount + GetTextureFormatPadding(format);
    if (imageCount < 0 || imageSize > std::numeric_limits<int32_t>::max() ||
        totalSize > std::numeric_limits<int32_t>::max())
        return false;

    if (nativeTexture != 0)
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().RegisterNativeTexture(Texture::GetTextureID(), nativeTexture, kTexDim2D);
        flags |= kTextureCreateNative;
    }
    ReleaseTextureData();
    if ((flags & kTextureCreateKeepDeviceTexture) == 0)
        UnloadFromGfxDevice(false);
    m_CreationFlags = flags;
    m_TextureDimension = kTexDim2D;
    m_DataWidth = width;
    m_DataHeight = height;
    m_Format = format;
    m_DeviceWidth = deviceWidth;
    m_DeviceHeight = deviceHeight;
    m_MipCount = mipCount;
    // A native texture has its pixels on the device only, so m_TexData stays null for it.
    if ((flags & kTextureCreateNative) == 0)
        m_TexData =
            NewSharedTextureData(GetDataLabel(), width, height, format, static_cast<int32_t>(imageSize),
                                 imageCount, mipCount, (flags & kTextureCreateNoFill) == 0);
    // Works out the device size again through HasMipMap(), which reads the count just stored: a
    // request for mip levels that ended with one level is sized as a texture without them.
    UpdateSizeState();
    return true;
}

void Texture2D::UpdateSizeState()
{
    m_DeviceWidth = GetDeviceSize(m_DataWidth, HasMipMap(), m_Format);
    m_DeviceHeight = GetDeviceSize(m_DataHeight, HasMipMap(), m_Format);
    SetTexelSize(1.0f / static_cast<float>(m_DeviceWidth), 1.0f / static_cast<float>(m_DeviceHeight));
    m_PowerOfTwo = IsPowerOfTwoEdge(m_DataWidth) && IsPowerOfTwoEdge(m_DataHeight);
    // Changes the wrap mode without telling the device; the upload applies the settings later.
    // When reading, this runs after the stored settings were transferred, so clamping wins over
    // the stored mode.
    if (!m_PowerOfTwo && GetGfxCaps().npotSupport == 1 && !HasMipMap())
        m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
}

int32_t Texture2D::GetTextureFormat() const
{
    return m_Format == -1 ? kTexFormatARGB32 : m_Format;
}

// The ID returned changes once the unscaled copy is uploaded. Code here that means the main copy
// therefore calls Texture::GetTextureID() by its full name.
int32_t Texture2D::GetTextureID() const
{
    return m_UnscaledUploaded ? m_UnscaledTexID : Texture::GetTextureID();
}

bool Texture2D::CanUseNPOTSize() const
{
    return ::CanUseNPOTSize(GetTextureFormat(), HasMipMap());
}

int32_t Texture2D::GetDeviceMipCount() const
{
    return HasMipMap() ? CalculateMipMapCount(m_DeviceWidth, m_DeviceHeight, 1) : 1;
}

void Texture2D::ApplySettingsTo(int32_t textureID, bool hasMipMap)
{
    const int32_t colorSpace = GetActiveColorSpace() == kLinearColorSpace ? GetStoredColorSpace() : 0;
    ApplyTextureSettings(m_TextureSettings, textureID, GetDimension(), hasMipMap, colorSpace);
}

void Texture2D::ApplySettings()
{
    Texture::ApplySettings();
    if (m_UnscaledUploaded)
        ApplySettingsTo(m_UnscaledTexID, HasMipMap());
}

// Gives back two references, which the caller must release one by one even when both point to the
// same object. Data the device can take as it stands is passed on without a copy; otherwise copies
// of the device size are built.
void Texture2D::PrepareUploadData(SharedTextureData*& main, SharedTextureData*& unscaled)
{
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;
    const int32_t alignment = GetTextureSizeAlignment(m_Format);
    const bool aligned = m_DataWidth % alignment == 0 && m_DataHeight % alignment == 0;
    if (aligned && (m_PowerOfTwo || CanUseNPOTSize()))
    {
        m_TexData->AddReference();
        m_TexData->AddReference();
        main = unscaled = m_TexData;
        SetTexelSize(1.0f / static_cast<float>(m_DataWidth), 1.0f / static_cast<float>(m_DataHeight));
        return;
    }
    const int32_t mipCount = GetDeviceMipCount();
    const int32_t imageCount = m_TexData->GetImageCount();
    const auto deviceCopy = [&](int32_t format, bool unscaledCopy)
    {
        const auto imageSize =
            static_cast<int32_t>(LevelBytes(m_DeviceWidth, m_DeviceHeight, format, mipCount));
        SharedTextureData* copy = NewSharedTextureData(GetDataLabel(), m_DeviceWidth, m_DeviceHeight, format,
                                                       imageSize, imageCount, mipCount, true);
        for (int32_t image = 0; image < imageCount; ++image)
            for (int32_t level = 0; level < mipCount; ++level)
                m_TexData->CopyLevelInto(*copy, image, level, unscaledCopy);
        return copy;
    };
    if (GetUsageMode() == kTexUsageAlwaysPadded)
    {
        // Only the padded copy is uploaded in this mode. The reference on the own data is taken so
        // that the caller's second release balances.
        main = deviceCopy(m_Format, true);
        m_TexData->AddReference();
        unscaled = m_TexData;
        return;
    }
    // Scaling needs decoded pixels, so the main copy of a compressed texture becomes RGBA32. The
    // unscaled copy keeps the format and is padded to the device size.
    main = deviceCopy(IsCompressedTextureFormat(m_Format) ? kTexFormatRGBA32 : m_Format, false);
    unscaled = deviceCopy(m_Format, true);
}

void Texture2D::UploadTexture(bool force)
{
    if (m_TexData == nullptr)
    {
        ErrorStringObject("No texture data available to upload", GetInstanceID());
        return;
    }
    // Without a device (tools that write data) nothing is uploaded; a device-managed copy only once.
    if ((m_DeviceManaged && m_Uploaded) || m_TexData->GetWidth() == 0 || m_TexData->GetHeight() == 0 ||
        !IsGfxDeviceCreated())
        return;
    SharedTextureData* main = nullptr;
    SharedTextureData* unscaled = nullptr;
    PrepareUploadData(main, unscaled);
    // PrepareUploadData may have passed the data on as it is, so the device size is taken from
    // what is really uploaded. The mip count and the size comparison below depend on it and must
    // come later.
    if (GetUsageMode() == kTexUsageAlwaysPadded)
    {
        m_DeviceWidth = main->GetWidth();
        m_DeviceHeight = main->GetHeight();
        SetTexelSize(1.0f / static_cast<float>(m_DeviceWidth), 1.0f / static_cast<float>(m_DeviceHeight));
    }

    const int32_t mipCount = GetDeviceMipCount();
    const uint32_t deviceFlag = (m_CreationFlags & kTextureCreateDeviceFlag) != 0 ? kUploadDeviceFlag : 0;
    const int32_t colorSpace = GetActiveColorSpace() == kLinearColorSpace ? GetStoredColorSpace() : 0;
    const auto submit = [&](int32_t textureID, const SharedTextureData& data, uint32_t flags)
    {
        UploadTexture2DLevels(textureID, data.GetData(), data.GetDataSize(), data.GetWidth(),
                              data.GetHeight(), mipCount, data.GetFormat(), flags, colorSpace,
                              GetMasterTextureLimit());
        TextureRegistry::Update(textureID, this);
        ApplySettingsTo(textureID, data.GetMipCount() > 1);
    };

    // Storage is created on the first upload or when forced; otherwise the device texture already
    // there is written again.
    uint32_t flags = (force || !m_Uploaded) ? k2DUploadAlways | k2DUploadCreateStorage : k2DUploadAlways;
    submit(Texture::GetTextureID(), *main, flags | deviceFlag | (m_IsReadable ? kUploadKeepsCPUCopy : 0));
    m_Uploaded = true;
    ReleaseData(main);

    // With 100 x 60 data and a device size of 128 x 64, the unscaled copy goes up as a second
    // device texture. With equal sizes it is only released.
    const bool sizeDiffers =
        m_TexData->GetWidth() != m_DeviceWidth || m_TexData->GetHeight() != m_DeviceHeight;
    if (sizeDiffers && GetUsageMode() != kTexUsageAlwaysPadded)
    {
        flags = (force || !m_UnscaledUploaded) ? k2DUploadAlways | k2DUploadCreateStorage : k2DUploadAlways;
        submit(m_UnscaledTexID, *unscaled, flags | deviceFlag);
        m_UnscaledUploaded = true;
    }
    ReleaseData(unscaled);

    GetGfxDevice().SetTextureName(Texture::GetTextureID(), GetName());
    // Comes last because the size comparison still reads the data. A further UploadTexture then
    // finds no data and reports an error until pixels are set or read again.
    if (!m_IsReadable)
        ReleaseTextureData();
}

void Texture2D::Apply()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::ApplyWithoutMipMaps()
{
    UploadTexture(false);
}

void Texture2D::ApplyWithOptions(bool updateMipMaps, bool makeNoLongerReadable)
{
    // Comes before the upload, which then leaves out the CPU-copy flag and drops the data at its
    // end. In the other order the data would stay until the next upload.
    if (makeNoLongerReadable)
        MakeNoLongerReadable();
    if (IsCompressedTextureFormat(GetTextureFormat()) || !updateMipMaps)
        ApplyWithoutMipMaps();
    else
        Apply();
}

void Texture2D::RebuildMipMap()
{
    if (!HasMipMap() || m_TexData == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    UnshareData();
    // A mip chain is always whole: every level of the data size, down to 1 x 1.
    if (m_TexData->GetImageSize() <
        LevelBytes(m_DataWidth, m_DataHeight, m_Format, CalculateMipMapCount(m_DataWidth, m_DataHeight, 1)))
        return;
    for (int32_t image = 0; image < m_TexData->GetImageCount(); ++image)
        CreateMipMap(m_TexData->GetImageData(image), m_DataWidth, m_DataHeight, 1, m_Format);
}

// Only sets flags; the data goes at the end of the next UploadTexture. m_UploadOnly keeps the
// device copy through an unforced unload and turns UploadToGfxDevice off, as no pixels remain in
// memory to restore it from.
void Texture2D::MakeNoLongerReadable()
{
    m_IsReadable = false;
    m_UploadOnly = true;
}

// A count of 1 means this texture is the only holder and may write in place. Otherwise it moves to
// a clone, and the other holders keep the old bytes unchanged.
void Texture2D::UnshareData()
{
    if (m_TexData == nullptr || m_TexData->ReferenceCount() == 1)
        return;
    SharedTextureData* copy = m_TexData->Clone();
    m_TexData->Release();
    m_TexData = copy;
}

// The image refers to the texture's own data, so it must not be used once that data is released or
// replaced. Changes reach the device with the next upload.
bool Texture2D::GetWritableImage(ImageReference& image, int32_t imageIndex, int32_t level)
{
    if (m_TexData == nullptr)
        return false;
    UnshareData();
    return m_TexData != nullptr && m_TexData->GetImageReference(image, imageIndex, level);
}

uint8_t* Texture2D::GetWritableImageData(int32_t imageIndex)
{
    if (m_TexData == nullptr)
        return nullptr;
    UnshareData();
    if (m_TexData == nullptr || imageIndex < 0 || imageIndex >= m_TexData->GetImageCount())
        return nullptr;
    return m_TexData->GetImageData(imageIndex);
}

bool Texture2D::ExtractImage(ImageView& image, int32_t imageIndex) const
{
    if (m_TexData == nullptr)
    {
        ErrorStringObject("Texture is not accessible.", GetInstanceID());
        return false;
    }
    const ImageReference destination(image.width, image.height, image.rowBytes,
                                     static_cast<int32_t>(image.format), image.data);
    return m_TexData->ExtractImage(destination, true, imageIndex);
}

// Deletes the device textures but keeps both IDs for a later upload, which creates storage again
// because the flags are cleared.
void Texture2D::UnloadFromGfxDevice(bool forced)
{
    if ((m_UploadOnly || m_DeviceManaged) && !forced)
        return;
    if (!IsGfxDeviceCreated())
    {
        m_Uploaded = m_UnscaledUploaded = false;
        return;
    }
    if (m_Uploaded)
        GetGfxDevice().DeleteTexture(Texture::GetTextureID());
    if (m_UnscaledUploaded)
        GetGfxDevice().DeleteTexture(m_UnscaledTexID);
    m_Uploaded = m_UnscaledUploaded = false;
}

void Texture2D::UploadToGfxDevice()
{
    if (m_UploadOnly || m_DeviceManaged)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    // The pixels are no longer in memory, so the object is read from its file again. That also
    // overwrites the sampler settings, so the current ones are saved and put back.
    const GLTextureSettings settings = m_TextureSettings;
    manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & kAwakeNoUpload) != 0 || m_TexData == nullptr)
        return;
    // A texture read from a file may already be on the device by now, and uploading it again would
    // only repeat the work.
    if ((mode & kAwakeFromFileBit) != 0 && m_Uploaded)
        return;
    UploadTexture(false);
}

void Texture2D::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    QueueTextureUpload(*this);
}

void Texture2D::CleanupBeforeDestroy()
{
    // The device textures are deleted while their IDs are still valid, and the base call comes
    // last because it gives back the main ID and sets it to 0. Queued uploads are withdrawn so
    // that none refers to a destroyed texture.
    UnloadFromGfxDevice(true);
    TextureRegistry::Remove(m_UnscaledTexID);
    if (IsGfxDeviceCreated())
        GetGfxDevice().FreeTextureID(m_UnscaledTexID);
    m_UnscaledTexID = 0;
    ForgetQueuedTextureUploads(*this);
    Super::CleanupBeforeDestroy();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

// Checks the stored description before the bytes are read and makes the data object that receives
// them. After false, m_TexData is null and the caller has to pass over the bytes itself.
bool Texture2D::AcceptStoredData(int32_t width, int32_t height, int32_t imageSize, int32_t format,
                                 int32_t mipCount, int32_t imageCount, int32_t dataSize)
{
    ReleaseTextureData();
    // A texture stored without pixels is a normal case, so no error is reported.
    if (dataSize == 0 && imageCount == 0)
        return false;
    // The tests run in order, so LevelBytes gets only a valid format and a bounded level count.
    // The chain may be one level longer than the data's own: 100 x 60 data has 7 levels, but a
    // count taken from a 128 x 64 device size is 8. Two images of 340 bytes must come with exactly
    // 680 bytes.
    const bool fits = IsValidTextureFormat(format) && !IsOutOfRange(width, height) && imageCount >= 0 &&
                      imageSize >= 0 && mipCount >= 1 &&
                      mipCount <= CalculateMipMapCount(width, height, 1) + 1 &&
                      static_cast<int64_t>(imageCount) * imageSize == dataSize &&
                      LevelBytes(width, height, format, mipCount) <= imageSize;
    if (!fits)
    {
        char text[256];
        std::snprintf(
            text, sizeof(text),
            "Texture '%s' has image data that does not fit its size, format and mip count; it is not "
            "loaded",
            GetName());
        ErrorStringObject(text, GetInstanceID());
        return false;
    }
    m_TexData =
        NewSharedTextureData(GetDataLabel(), width, height, format, imageSize, imageCount, mipCount, false);
    if (m_TexData != nullptr && m_TexData->GetData() == nullptr)
        ReleaseTextureData();
    if (m_TexData == nullptr)
        return false;
    m_DataWidth = width;
    m_DataHeight = height;
    m_Format = format;
    m_MipCount = mipCount;
    UpdateSizeState();
    return true;
}

// Reading and writing share this sequence, so the order of the calls is the stored layout. The
// locals describe the present data, or zero sizes and one mip level when there is none.
template <typename TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    const SharedTextureData* data = m_TexData;
    int32_t width = data != nullptr ? data->GetWidth() : 0;
    int32_t height = data != nullptr ? data->GetHeight() : 0;
    int32_t imageSize = data != nullptr ? data->GetImageSize() : 0;
    int32_t format = data != nullptr ? data->GetFormat() : 0;
    int32_t mipCount = data != nullptr ? data->GetMipCount() : 1;
    int32_t imageCount = data != nullptr ? data->GetImageCount() : 0;
    transfer.Transfer(width, "m_Width");
    transfer.Transfer(height, "m_Height");
    transfer.Transfer(imageSize, "m_CompleteImageSize");
    transfer.Transfer(format, "m_TextureFormat");
    if (transfer.IsOldVersion(1))
    {
        // Version 1 holds a flag where later data holds a count; a set flag means the full chain
        // of the device size.
        bool mipMap = false;
        transfer.Transfer(mipMap, "m_MipMap");
        mipCount = mipMap ? CalculateMipMapCount(GetDeviceSize(width, true, format),
                                                 GetDeviceSize(height, true, format), 1)
                          : 1;
    }
    else
        transfer.Transfer(mipCount, "m_MipCount");
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed");
    transfer.Align();
    transfer.Transfer(imageCount, "m_ImageCount");
    transfer.Transfer(m_TextureDimension, "m_TextureDimension");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    int32_t usageMode = GetUsageMode();
    int32_t colorSpace = GetStoredColorSpace();
    transfer.Transfer(usageMode, "m_LightmapFormat");
    transfer.Transfer(colorSpace, "m_ColorSpace");
    int32_t dataSize = data != nullptr ? static_cast<int32_t>(data->GetDataSize()) : 0;
    transfer.TransferTypelessSize(dataSize, "image data");
    if constexpr (TransferFunction::IsReading())
    {
        SetUsageModeNoApply(usageMode);
        SetStoredColorSpaceNoApply(colorSpace);
        if (!AcceptStoredData(width, height, imageSize, format, mipCount, imageCount, dataSize))
        {
            // The refused bytes still go through the transfer, with no destination, so that
            // whatever follows is read from the right position.
            transfer.TransferTypelessBytes(dataSize, nullptr);
            return;
        }
        transfer.TransferTypelessBytes(dataSize, m_TexData->GetData());
        // The pixel bytes are transferred without a type, so multi-byte pixels need a swap of
        // their own.
        if (transfer.IsByteSwapped())
            SwapPixelWords(*m_TexData);
    }
    else
        transfer.TransferTypelessBytes(dataSize, data != nullptr ? data->GetData() : nullptr);
}

OXLEN_DEFINE_TRANSFER(Texture2D)

// The cube reads and writes the 2D texture's fields through this routine.
template void Texture2D::Transfer(StreamWriteTransfer&);
// The template's body is in this source file, so a transfer type used from another one needs its
// own line here to link.
template void Texture2D::Transfer(StreamReadTransfer&);
template void Texture2D::Transfer(SwappedStreamReadTransfer&);
template void Texture2D::Transfer(ReferenceRemapTransfer&);
template void Texture2D::Transfer(TypeTreeBuildTransfer&);
template void Texture2D::Transfer(TypeTreeReadTransfer&);

void RegisterTexture2DClass()
{
    RegisterClassOf<Texture2D>();
}
