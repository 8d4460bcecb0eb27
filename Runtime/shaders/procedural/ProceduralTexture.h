#pragma once
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/shaders/procedural/SubstanceOutputRecord.h"
#include "Runtime/shaders/procedural/SubstanceOutputResult.h"
#include "Runtime/textures/Texture.h"

#include <cstdint>
#include <vector>

class ProceduralMaterial;

// The format number of no texture format: a procedural texture's until its first upload.
constexpr int32_t kNoTextureFormat = 62;

// Size, level count and format of a procedural texture's baked pixels.
struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = kNoTextureFormat;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// One texture output of a procedural material (class 186). Its pixels come from an image the Substance kit
// computed (UploadGenerated), from the baked pixels stored with it (UploadBaked), or from a 1x1 opaque blue
// placeholder until one of those arrives. It carries its output's description, which its material copies into
// every request.
//
// Stored form after the named object's part: "m_SubstanceMaterial" ("PPtr<ProceduralMaterial>"),
// "m_SubstanceTextureUID" ("UInt64"), "Type", "AlphaSource" ("int"), "m_AlphaSourceUID" ("UInt64"),
// "AlphaSourceIsGrayscale", "m_AlphaSourceIsInverted" ("bool", aligned), "m_Mipmaps", "Format" ("int"),
// "m_TextureSettings", "m_BakedData" (a "vector" of "UInt8", aligned), "m_BakedParameters"
// ("TextureParameters"), "m_LightmapFormat" (the usage mode) and "m_ColorSpace" ("int").
class ProceduralTexture : public Texture
{
    OXLEN_CLASS(ProceduralTexture, Texture)

public:
    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    OXLEN_DECLARE_TRANSFER

    // A new texture under the label: registered, reset, then awoken with the mode.
    static ProceduralTexture* Produce(AwakeFromLoadMode mode, MemoryLabel label);
    // The material's own copy of a shared texture: the source's record, name and usage mode, the new
    // texture's ID in its record, the source's device texture ID to rebind from, and rebindMaterial set.
    static ProceduralTexture* CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material);

    // Sets the owning material only while there is none.
    void SetOwningMaterial(ProceduralMaterial* material);
    ProceduralMaterial* GetOwningMaterial() const { return m_OwningMaterial; }
    int32_t GetSubstanceMaterialID() const { return m_SubstanceMaterial.GetInstanceID(); }

    // Uploads a computed image; a mip count of 0 becomes the full chain, written back into the result. The
    // same size, mips and format as the last upload reuse the device texture (flags 0), anything else makes
    // it again (flags 2). A readable material's RGBA32 or ARGB32 output keeps its level 0.
    void UploadGenerated(SubstanceOutputResult& result);
    // The baked pixels to the device; the CPU copy is emptied afterwards.
    void UploadBaked();
    // One opaque blue texel (bytes 0xFF 0x00 0x00 0xFF as ARGB32).
    void UploadPlaceholder();
    // Deletes the device texture when one exists; the upload state goes back to none.
    void Unload();
    void ResetUploadedSize();
    // Points the owning material's texture properties that name the source texture at this one.
    void RebindMaterialTextures();
    // The baked pixels as RGBA32 of the baked size into the destination; the RAW and isReadable warnings,
    // or a silent failure without usable pixels.
    bool ReadBakedPixels(uint8_t* destination) const;

    // A material's record, keeping this texture's own flags and upload state.
    void TakeRecord(const SubstanceOutputRecord& record);
    const SubstanceOutputRecord& GetOutputRecord() const { return m_Record; }
    SubstanceOutputRecord& GetOutputRecord() { return m_Record; }

    int32_t GetUploadedWidth() const { return m_UploadedWidth; }
    int32_t GetUploadedHeight() const { return m_UploadedHeight; }
    int32_t GetUploadedMipCount() const { return m_UploadedMipCount; }
    int32_t GetUploadedFormat() const { return m_UploadedFormat; }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    // Baked pixels of every level, as a loaded asset holds them.
    void SetBakedData(std::vector<uint8_t> data, const TextureParameters& parameters);
    int32_t GetSourceTextureID() const { return m_SourceTextureID; }

    void CleanupBeforeDestroy() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The upload format from Format; usage mode 3 becomes 4; the record's usage mode follows.
    void AwakeFromLoadThreaded() override;
    bool IgnoreInUnusedAssetScan() const override { return false; }

    int32_t GetDimension() const override { return kTexDim2D; }
    // The baked pixels into the image: straight when it is RGBA32 of the baked size, else through a
    // temporary RGBA32 image scaled bilinearly. "Texture data not accessible." when they cannot be read.
    bool ExtractImage(ImageView& image, int32_t imageIndex) const override;
    int32_t GetDataWidth() const override { return m_UploadedWidth; }
    int32_t GetDataHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int32_t GetMipmapCount() const override { return m_UploadedMipCount; }
    void UnloadFromGfxDevice(bool) override { Unload(); }
    // Nothing without baked size; the baked pixels when held, else the texture read again from its file.
    void UploadToGfxDevice() override;

private:
    // The colour space uploads pass: the texture's own in linear space, else 0.
    int32_t UploadColorSpace() const;
    void MarkUploaded();
    bool OwnerIsReadable() const;
    // Whether the baked pixels hold width x height RGBA texels of a positive size.
    bool BakedDataCoversItsSize() const;

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_OwningMaterial = nullptr;
    int32_t m_UploadedWidth = 0;
    int32_t m_UploadedHeight = 0;
    int32_t m_UploadedMipCount = 0;
    int32_t m_UploadedFormat = kNoTextureFormat;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    int32_t m_SourceTextureID = 0;
    SubstanceOutputRecord m_Record;
};

// Registers class 186 (tests register it in their own class set; the engine does not).
void RegisterProceduralTextureClass();
