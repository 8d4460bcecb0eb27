#pragma once
#include "Runtime/textures/Texture.h"

#include <cstdint>

// The volume texture: width x height x depth texels of an uncompressed format (1-9), power-of-two edges, an
// optional mip chain, held in one owned buffer (all levels back to back, one pixel of slack after them) and
// uploaded as a whole.
class Texture3D : public Texture
{
    OXLEN_CLASS(Texture3D, Texture)

public:
    // The largest edge InitTexture takes.
    static constexpr int32_t kMaxEdge = 2048;

    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    OXLEN_DECLARE_TRANSFER

    // Sizes the texture and gives it a new buffer filled with 205 (the full chain with mip maps, else one
    // level); false, reported with the texture as context and the texture left as it was, for a
    // non-power-of-two edge, a format outside 1-9, an edge above 2048 or 2^31 bytes or more.
    bool InitTexture(int32_t width, int32_t height, int32_t depth, int32_t format, bool mipMaps);
    // Rebuilds the mip levels when asked, then uploads (not forced).
    void Apply(bool updateMipMaps);
    // Uploads the buffer on a device with volume textures; forced or first uploads make the device texture.
    void UploadTexture(bool force);
    // Fills levels 1 .. n-1 from level 0; nothing with one level or without texels.
    void RebuildMipMap();

    // The buffer its owner writes texels into; null before InitTexture or a read.
    uint8_t* GetData() { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    int32_t GetDepth() const { return m_Depth; }
    int32_t GetFormat() const { return m_Format; }
    bool IsUploaded() const { return m_Uploaded; }

    int32_t GetDimension() const override { return kTexDim3D; }
    // The first slice of level 0 scaled bilinearly into the image; false without data.
    bool ExtractImage(ImageView& image, int32_t imageIndex) const override;
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    void UnloadFromGfxDevice(bool forced) override;
    void UploadToGfxDevice() override { UploadTexture(true); }
    size_t GetAllocatedMemorySize() const override { return m_DataSize; }

    // Uploads (not forced) for any mode but the plain creation from code, and whenever data exists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;
    void Reset() override;

private:
    // A new buffer of the size plus one pixel of the format, 32-byte aligned; null when it cannot be had.
    static uint8_t* AllocateData(uint32_t size, int32_t format);
    // Frees the buffer and unloads, then keeps the new buffer and size and sets the texel size.
    void ReplaceData(uint8_t* data, uint32_t size);
    // Takes a stored size, format and mip count with a buffer for the data block; false (reported, no data
    // kept) when the stored data size or the block's size is not exactly what they describe.
    bool AcceptStoredData(int32_t width, int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                          uint32_t dataSize, int32_t blockSize);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = 5;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_Uploaded = false;
};

// Bytes of the levels 0 .. mipCount - 1 of a volume of the format in 64-bit arithmetic: level i has edges
// max(edge >> i, 1), and a zero edge gives zero-sized levels. -1 for a format without a size.
int64_t VolumeLevelBytes(int32_t width, int32_t height, int32_t depth, int32_t format, int32_t mipCount);

// Registers class 117.
void RegisterTexture3DClass();
