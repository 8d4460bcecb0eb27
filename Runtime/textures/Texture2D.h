#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/objects/Object.h"
#include "Runtime/textures/SharedTextureData.h"
#include "Runtime/textures/Texture.h"

#include <cstdint>

// Creation flags of Texture2D::InitTexture.
enum Texture2DCreationFlags : int32_t
{
    kTextureCreateMipMaps = 1,
    // Handed to the device as upload flag 4.
    kTextureCreateDeviceFlag = 8,
    // New pixel memory is not filled with 205.
    kTextureCreateNoFill = 16,
    // A re-initialised texture keeps its device texture.
    kTextureCreateKeepDeviceTexture = 32,
    // A native texture: no pixel memory.
    kTextureCreateNative = 64,
};

// The 2D texture asset: pixel data of one or more images of a format with an optional mip chain, kept on the
// CPU in copy-on-write shared data (released after the upload unless readable) and uploaded to the device.
// On devices with limited non-power-of-two support the device texture is larger than the data: a scaled
// copy is uploaded under the texture ID and the unscaled data, padded, under a second ID.
class Texture2D : public Texture
{
    OXLEN_CLASS(Texture2D, Texture)

public:
    // The widest and highest texture InitTexture makes.
    static constexpr int32_t kMaxSize = 16384;

    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    OXLEN_DECLARE_TRANSFER

    // Sizes the texture and gives it new pixel data (none for a native texture): width and height up to
    // 16384, a valid format, creation flags, image count, mip count (-1: the full chain with
    // kTextureCreateMipMaps, else one level), the native texture or 0. False, with the texture unchanged,
    // for an out-of-range size, an invalid format or a size beyond 32 bits.
    virtual bool InitTexture(int32_t width, int32_t height, int32_t format, int32_t flags, int32_t imageCount,
                             int32_t mipCount, intptr_t nativeTexture);
    // Uploads the pixel data to the device (see the class comment); forced uploads make the device
    // texture's storage anew.
    virtual void UploadTexture(bool force);
    // The format; ARGB32 while the texture has none.
    virtual int32_t GetTextureFormat() const;
    // Rebuilds the mip levels, then uploads.
    virtual void Apply();
    virtual void ApplyWithoutMipMaps();
    // Fills levels 1 .. n-1 of every image from level 0; compressed formats are reported.
    virtual void RebuildMipMap();

    // With makeNoLongerReadable the CPU copy goes after this upload and the texture is never unloaded
    // (unless forced) or reloaded; compressed formats upload without rebuilding their mips.
    void ApplyWithOptions(bool updateMipMaps, bool makeNoLongerReadable);
    // The CPU copy goes after the next upload, and the texture is never unloaded (unless forced) or
    // reloaded.
    void MakeNoLongerReadable();
    // Decodes PNG or JPEG bytes into the texture and uploads it (codecs/ImageLoading.h); true when the
    // texture holds the picture.
    bool LoadImage(const uint8_t* data, size_t size, bool compress, bool makeNonReadable);
    // Hands the device copy to its owner, who writes it directly (the glyph cache of a font): from now on the
    // texture system neither unloads it (unless forced) nor uploads it again once it was uploaded; the pixel
    // data in memory no longer follows the device copy.
    void MarkDeviceManaged() { m_DeviceManaged = true; }
    bool IsDeviceManaged() const { return m_DeviceManaged; }
    // Gives this texture its own copy of the pixel data when it is shared.
    void UnshareData();
    // The writable view of a level (unshared first); false without pixel data or for compressed formats.
    bool GetWritableImage(ImageReference& image, int32_t imageIndex, int32_t level);
    // The bytes of an image's level 0 (unshared first) in any format, rows of the data width; null without
    // pixel data or for an image the data does not hold.
    uint8_t* GetWritableImageData(int32_t imageIndex);
    int32_t GetDeviceMipCount() const;

    // Pixel access. Each checks that the pixel data can be read and reports once per texture why not.
    // A bilinear sample of level 0 at normalised coordinates, wrapped as the texture is; white on failure.
    ColorRGBA GetPixelBilinear(int32_t imageIndex, float u, float v);
    bool GetPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t level, ColorRGBA* colors,
                   int32_t imageIndex);
    // Writes the colours (red, green, blue, alpha bytes) into the level when `count` is its pixel count.
    void SetPixels32(int32_t level, const ColorRGBA32* colors, int32_t count);
    // Copies a rectangle of the bound render target to (destinationX, destinationY) of an image's level 0;
    // flags: low byte flips the rectangle vertically, second byte rebuilds the mips.
    void ReadPixels(int32_t imageIndex, int32_t x, int32_t y, int32_t width, int32_t height,
                    int32_t destinationX, int32_t destinationY, int32_t flags);

    int32_t GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageView& image, int32_t imageIndex) const override;
    int32_t GetTextureID() const override;
    int32_t GetDataWidth() const override { return m_DataWidth; }
    int32_t GetDataHeight() const override { return m_DataHeight; }
    int32_t GetGLWidth() const override { return m_DeviceWidth; }
    int32_t GetGLHeight() const override { return m_DeviceHeight; }
    bool CanUseNPOTSize() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forced) override;
    void UploadToGfxDevice() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Queues the texture read on the loading thread for its upload on the main thread.
    void AwakeFromLoadThreaded() override;
    void CleanupBeforeDestroy() override;
    void Reset() override;
    size_t GetAllocatedMemorySize() const override { return 144; }

    const SharedTextureData* GetTextureData() const { return m_TexData; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledUploaded; }
    int32_t GetUnscaledTextureID() const { return m_UnscaledTexID; }
    int32_t GetCreationFlags() const { return m_CreationFlags; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }

protected:
    // The pixel data the device is handed, and its release (also for the classes that upload otherwise).
    SharedTextureData* GetMutableTextureData() { return m_TexData; }
    void ReleaseTextureData();
    void SetUploaded(bool uploaded) { m_Uploaded = uploaded; }

private:
    // The checks before a pixel access; false when the pixels cannot be read.
    bool CheckPixelAccess();
    // The data handed to the device: main under the texture ID, unscaled under the unscaled ID. Each holds a
    // reference the caller releases.
    void PrepareUploadData(SharedTextureData*& main, SharedTextureData*& unscaled);
    // Device size, texel size, power-of-two state and the clamp of a restricted device.
    void UpdateSizeState();
    void ApplySettingsTo(int32_t textureID, bool hasMipMap);
    // The label of the pixel bytes: the texture cache's when the texture was made under it, else the texture
    // label.
    MemoryLabel GetDataLabel() const;
    // Takes the stored fields; false (reported, nothing kept) when the image data does not fit them.
    bool AcceptStoredData(int32_t width, int32_t height, int32_t imageSize, int32_t format, int32_t mipCount,
                          int32_t imageCount, int32_t dataSize);
    // The engine message of a pixel access, once per texture and text.
    void ReportOnce(const char* text) const;

    SharedTextureData* m_TexData = nullptr;
    int32_t m_TextureDimension = 0;
    int32_t m_DataWidth = 0;
    int32_t m_DataHeight = 0;
    int32_t m_Format = -1;
    int32_t m_DeviceWidth = 0;
    int32_t m_DeviceHeight = 0;
    int32_t m_CreationFlags = 0;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnscaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_UploadOnly = false;
    bool m_DeviceManaged = false;
    int32_t m_UnscaledTexID = 0;
};

// Registers class 28.
void RegisterTexture2DClass();
