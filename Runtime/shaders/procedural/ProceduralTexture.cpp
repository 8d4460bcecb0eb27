#include "Runtime/shaders/procedural/ProceduralTexture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/textures/TextureLevelUpload.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/TextureUsageMode.h"
#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/image/PixelImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Upload flags of the device's texture uploads.
constexpr uint32_t kUploadReuse = 0;
constexpr uint32_t kUploadPlaceholderFlags = 1;
constexpr uint32_t kUploadCreate = 2;
// The awake mode bit that leaves the material unresolved.
constexpr int32_t kAwakeWithoutMaterial = 2;
// Usage mode 3 is read as the plain normal map.
constexpr int32_t kOldNormalMapUsage = 3;

bool IsUncompressedOutput(int32_t format)
{
    return format == kTexFormatRGBA32 || format == kTexFormatARGB32;
}
} // namespace

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture() = default;

ProceduralTexture* ProceduralTexture::Produce(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* texture = static_cast<ProceduralTexture*>(ProduceObject(kClassID, 0, label, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}

ProceduralTexture* ProceduralTexture::CloneForMaterial(const ProceduralTexture& source,
                                                       ProceduralMaterial* material)
{
    ProceduralTexture* texture = Produce(kAwakeCloned, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->m_SubstanceMaterial.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
    texture->m_OwningMaterial = material;
    texture->m_Record = SubstanceOutputRecord::FromTexture(&source);
    texture->m_Record.textureID = texture->GetInstanceID();
    texture->m_SourceTextureID = source.GetTextureID();
    texture->SetName(source.GetName());
    texture->m_Record.flags |= kOutputRebindMaterial;
    texture->SetUsageMode(source.GetUsageMode());
    return texture;
}

void ProceduralTexture::SetOwningMaterial(ProceduralMaterial* material)
{
    if (m_OwningMaterial == nullptr)
        m_OwningMaterial = material;
}

void ProceduralTexture::SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters)
{
    m_BakedData = std::move(data);
    m_BakedParameters = parameters;
}

int32_t ProceduralTexture::UploadColorSpace() const
{
    return GetActiveColorSpace() == kLinearColorSpace ? GetStoredColorSpace() : 0;
}

void ProceduralTexture::MarkUploaded()
{
    TextureRegistry::Update(GetTextureID(), this);
    m_Record.flags |= kOutputDeviceTextureExists;
}

bool ProceduralTexture::OwnerIsReadable() const
{
    return m_OwningMaterial != nullptr && (m_OwningMaterial->GetData().m_Flags & kSubstanceIsReadable) != 0;
}

void ProceduralTexture::UploadPlaceholder()
{
    Unload();
    static const uint8_t kBlueTexel[4] = {0xFF, 0x00, 0x00, 0xFF};
    if (IsGfxDeviceCreated())
        GetGfxDevice().UploadTexture2D(GetTextureID(), kTexDim2D, kBlueTexel, sizeof(kBlueTexel), 1, 1,
                                       kTexFormatARGB32, 1, kUploadPlaceholderFlags, 0);
    MarkUploaded();
    m_Record.uploadState = kUploadPlaceholder;
    ApplyTextureSettings(m_TextureSettings, GetTextureID(), kTexDim2D, false, 0);
}

void ProceduralTexture::UploadBaked()
{
    Unload();
    const TextureParameters& baked = m_BakedParameters;
    SetTexelSize(1.0f / float(baked.width), 1.0f / float(baked.height));
    const int32_t colorSpace = UploadColorSpace();
    UploadTexture2DLevels(GetTextureID(), m_BakedData.data(), m_BakedData.size(), baked.width, baked.height,
                          baked.mipLevels, baked.textureFormat, kUploadCreate, colorSpace,
                          GetMasterTextureLimit());
    MarkUploaded();
    m_Record.uploadState = kUploadBaked;
    ApplyTextureSettings(m_TextureSettings, GetTextureID(), kTexDim2D, baked.mipLevels != 1, colorSpace);
    m_UploadedWidth = baked.width;
    m_UploadedHeight = baked.height;
    m_UploadedMipCount = baked.mipLevels;
    m_UploadedFormat = baked.textureFormat;
    m_BakedData.clear();
}

void ProceduralTexture::UploadGenerated(SubstanceOutputResult& result)
{
    const int32_t width = result.width;
    const int32_t height = result.height;
    if (result.mipCount == 0)
        result.mipCount = uint8_t(CalculateMipMapCount(width, height, 1));
    const int32_t mipCount = result.mipCount;
    const int32_t format = m_Record.uploadFormat;
    uint32_t flags = kUploadReuse;
    if (width != m_UploadedWidth || height != m_UploadedHeight || mipCount != m_UploadedMipCount ||
        format != m_UploadedFormat)
    {
        Unload();
        flags = kUploadCreate;
    }
    const size_t dataSize = size_t(uint32_t(CalculateMipMapOffset(width, height, format, mipCount)));
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    UploadTexture2DLevels(GetTextureID(), result.pixels, dataSize, width, height, mipCount, format, flags,
                          UploadColorSpace(), GetMasterTextureLimit());
    MarkUploaded();
    m_UploadedWidth = width;
    m_UploadedHeight = height;
    m_UploadedMipCount = mipCount;
    m_UploadedFormat = format;
    // The copy holds level 0 only, so it records one level: an upload from it reads no level it lacks.
    if (IsUncompressedOutput(format) && OwnerIsReadable())
    {
        m_BakedData.assign(result.pixels, result.pixels + size_t(width) * size_t(height) * 4);
        m_BakedParameters = {width, height, 1, format};
    }
    if ((m_Record.flags & kOutputRebindMaterial) != 0)
        RebindMaterialTextures();
    ApplyTextureSettings(m_TextureSettings, GetTextureID(), kTexDim2D, mipCount != 1, UploadColorSpace());
    m_Record.uploadState = kUploadGenerated;
}

void ProceduralTexture::Unload()
{
    if ((m_Record.flags & kOutputDeviceTextureExists) == 0)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(GetTextureID());
    m_Record.flags &= ~uint32_t(kOutputDeviceTextureExists);
    m_Record.uploadState = kUploadNone;
}

void ProceduralTexture::ResetUploadedSize()
{
    m_UploadedWidth = 0;
    m_UploadedHeight = 0;
    m_UploadedMipCount = 0;
    m_UploadedFormat = kNoTextureFormat;
}

void ProceduralTexture::RebindMaterialTextures()
{
    if (m_OwningMaterial != nullptr)
    {
        Prismatica::PropertySheet* sheet = m_OwningMaterial->GetOrBuildProperties();
        if (sheet != nullptr)
            for (int32_t index = sheet->RangeBegin(Prismatica::kTextureProperty);
                 index < sheet->RangeEnd(Prismatica::kTextureProperty); ++index)
            {
                const Prismatica::TextureEntryValue value = sheet->GetTextureAt(sheet->GetOffset(index));
                if (value.texEnv != nullptr && int32_t(value.texEnv->textureID) == m_SourceTextureID)
                    m_OwningMaterial->SetTexture(sheet->GetName(index).index, this);
            }
    }
    m_Record.flags &= ~uint32_t(kOutputRebindMaterial);
}

bool ProceduralTexture::ReadBakedPixels(uint8_t* destination) const
{
    char text[512];
    if (m_Record.Format != 1)
    {
        if (m_OwningMaterial != nullptr)
        {
            std::snprintf(
                text, sizeof(text),
                "Substance %s should be set to RAW in order to use GetPixels32 on its texture outputs.",
                m_OwningMaterial->GetName());
            WarningString(text);
        }
        return false;
    }
    if (m_OwningMaterial != nullptr && !OwnerIsReadable())
    {
        std::snprintf(text, sizeof(text),
                      "The isReadable property of Substance %s should be set to true in order to use "
                      "GetPixels32 on its texture outputs.",
                      m_OwningMaterial->GetName());
        WarningString(text);
        return false;
    }
    const TextureParameters& baked = m_BakedParameters;
    if (!BakedDataCoversItsSize() || !IsUncompressedOutput(baked.textureFormat))
        return false;
    const ImageReference source(baked.width, baked.height, baked.width * 4, baked.textureFormat,
                                const_cast<uint8_t*>(m_BakedData.data()));
    ImageReference target(baked.width, baked.height, baked.width * 4, kTexFormatRGBA32, destination);
    target.BlitImage(source, kImageBlitCopy);
    return true;
}

bool ProceduralTexture::BakedDataCoversItsSize() const
{
    const TextureParameters& baked = m_BakedParameters;
    return baked.width > 0 && baked.height > 0 &&
           m_BakedData.size() / 4 / size_t(baked.width) >= size_t(baked.height);
}

// The temporary image is made only for baked pixels that cover their stored size, so that a stored size
// never makes an image larger than the pixels held.
bool ProceduralTexture::ExtractImage(ImageView& image, int32_t) const
{
    const TextureParameters& baked = m_BakedParameters;
    const bool direct = image.format == uint32_t(kTexFormatRGBA32) && image.width == baked.width &&
                        image.height == baked.height;
    const bool temporaryNeeded = !direct && BakedDataCoversItsSize();
    PixelImage temporary(temporaryNeeded ? baked.width : 0, temporaryNeeded ? baked.height : 0,
                         kTexFormatRGBA32);
    uint8_t* pixels = direct ? image.data : temporary.GetImageData();
    if (pixels == nullptr)
        return false;
    if (!ReadBakedPixels(pixels))
    {
        ErrorStringObject("Texture data not accessible.", GetInstanceID());
        return false;
    }
    if (!direct)
    {
        ImageReference destination(image.width, image.height, image.rowBytes, int32_t(image.format),
                                   image.data);
        destination.BlitImage(temporary, kImageBlitBilinear);
    }
    return true;
}

void ProceduralTexture::UploadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
    {
        UploadBaked();
        return;
    }
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
}

void ProceduralTexture::TakeRecord(const SubstanceOutputRecord& record)
{
    const uint32_t flags = m_Record.flags;
    const int32_t uploadState = m_Record.uploadState;
    m_Record = record;
    m_Record.flags = flags;
    m_Record.uploadState = uploadState;
    m_Record.hasDevicePixels = m_UploadedWidth != 0;
}

void ProceduralTexture::CleanupBeforeDestroy()
{
    Unload();
    Super::CleanupBeforeDestroy();
}

void ProceduralTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Record.textureID = GetInstanceID();
    if ((mode & kAwakeWithoutMaterial) == 0)
        static_cast<void>(static_cast<ProceduralMaterial*>(m_SubstanceMaterial));
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_Record.uploadState == kUploadNone || m_Record.uploadState == kUploadPlaceholder)
            UploadBaked();
    }
    else if (m_Record.uploadState == kUploadNone)
        UploadPlaceholder();
    AwakeFromLoadThreaded();
}

void ProceduralTexture::AwakeFromLoadThreaded()
{
    m_Record.NormalizeFormat();
    if (GetUsageMode() == kOldNormalMapUsage)
        SetUsageModeNoApply(kTexUsageNormalmapPlain);
    m_Record.usageMode = GetUsageMode();
}

template <typename TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_Record.m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Record.Type, "Type");
    transfer.Transfer(m_Record.AlphaSource, "AlphaSource");
    transfer.Transfer(m_Record.m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_Record.AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Transfer(m_Record.m_AlphaSourceIsInverted, "m_AlphaSourceIsInverted");
    transfer.Align();
    transfer.Transfer(m_Record.m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Record.Format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    int32_t usageMode = GetUsageMode();
    int32_t colorSpace = GetStoredColorSpace();
    transfer.Transfer(usageMode, "m_LightmapFormat");
    transfer.Transfer(colorSpace, "m_ColorSpace");
    if constexpr (TransferFunction::IsReading())
    {
        SetUsageModeNoApply(usageMode);
        SetStoredColorSpaceNoApply(colorSpace);
    }
    // Reads and reference remaps keep Format within 0..3.
    if constexpr (!TransferFunction::IsWriting())
        m_Record.NormalizeFormat();
}

OXLEN_DEFINE_TRANSFER(ProceduralTexture)

void RegisterProceduralTextureClass()
{
    RegisterClassOf<ProceduralTexture>();
}
