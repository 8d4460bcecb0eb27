#pragma once
#include "Runtime/objects/Object.h"
#include "Runtime/textures/Texture.h"

#include <cstdint>

// The texture standing for the display's off-screen render surface when the app renders below the display's
// resolution: the present path points its texture ID at the surface's native texture in the device's native
// texture map and sets its size, so that the surface is drawn onto the display like any other texture. It
// owns no pixels and no device texture of its own, and it answers the texture's class ID.
class LowerResBlitTexture : public Texture
{
    OXLEN_CLASS_WITHOUT_ID(Texture)

public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~LowerResBlitTexture() override;

    int32_t GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageView&, int32_t) const override { return false; }
    int32_t GetDataWidth() const override { return m_DataWidth; }
    int32_t GetDataHeight() const override { return m_DataHeight; }
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    // Drops the native texture filed under the texture ID before the ID is given back.
    void CleanupBeforeDestroy() override;

    // Data size and texel size (the height's negated for the Metal renderer), and the native texture filed
    // under the texture ID.
    void Update(int32_t rendererKind, intptr_t nativeTexture, int32_t width, int32_t height);

private:
    void UnregisterNativeTexture();

    int32_t m_DataWidth = 0;
    int32_t m_DataHeight = 0;
};

// A new blit texture allocated under the label, registered under a new instance ID, reset and awoken with
// the mode; null when no instance ID is left.
LowerResBlitTexture* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemoryLabel label);
