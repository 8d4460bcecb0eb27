#pragma once
#include <cstdint>

class ProceduralTexture;

// Where a procedural texture's pixels stand (SubstanceOutputRecord::uploadState).
enum SubstanceUploadState : int32_t
{
    kUploadNone = 0,
    kUploadPlaceholder = 1,
    kUploadBaked = 3,
    kUploadGenerated = 4,
};

// Bits of SubstanceOutputRecord::flags.
enum SubstanceOutputFlags : uint32_t
{
    // A device texture was made under the texture's ID.
    kOutputDeviceTextureExists = 0x2,
    // After the next generated upload the material's texture properties point at this texture.
    kOutputRebindMaterial = 0x4,
};

// The description of one procedural output: held by its texture, and one copy per output in the material's
// data record, which travels with every request.
struct SubstanceOutputRecord
{
    int32_t textureID = 0;
    int32_t Type = 0;
    uint32_t flags = 0;
    int32_t AlphaSource = 0;
    uint32_t selectionID = 0;
    int32_t uploadFormat = 0;
    int32_t Format = 0;
    bool AlphaSourceIsGrayscale = true;
    bool m_AlphaSourceIsInverted = false;
    int32_t m_Mipmaps = 0;
    // Low 32 bits: the id in the linked package; high 32 bits: the id in the package.
    uint64_t m_SubstanceTextureUID = 0;
    uint64_t m_AlphaSourceUID = 0;
    int32_t uploadState = kUploadNone;
    // In a material's copy: the texture had a baked or generated upload.
    bool hasDevicePixels = false;
    // In a material's copy: the texture's usage mode.
    int32_t usageMode = 0;

    void Reset() { *this = SubstanceOutputRecord(); }
    // The texture's record with hasDevicePixels and usageMode from the texture; null gives the defaults.
    static SubstanceOutputRecord FromTexture(const ProceduralTexture* texture);
    // Replaces the id in the linked package (the low half of m_SubstanceTextureUID).
    void SetLinkedID(uint32_t id) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | id; }
    uint32_t GetPackageUID() const { return uint32_t(m_SubstanceTextureUID >> 32); }
    uint32_t GetLinkedUID() const { return uint32_t(m_SubstanceTextureUID); }
    // Format outside 0..3 becomes 0, and uploadFormat follows it: 0 PVRTC_RGBA4, 1 (raw) and 3 RGBA32, 2
    // PVRTC_RGB4.
    void NormalizeFormat();
};
