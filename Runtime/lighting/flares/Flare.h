#pragma once
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/flares/LensFlare.h"

#include <cstdint>

class Texture;

// The lens flare asset a light names (class 121): a texture holding the flare's images in one of six
// layouts, whether fog dims the flare, and the elements drawn along the line from the light through the
// screen centre. The renderer reads it as its LensFlare record.
//
// Stored form, after the named object's: "m_FlareTexture", "m_TextureLayout", "m_Elements", "m_UseFog"
// (then align).
class Flare final : public NamedObject
{
    OXLEN_CLASS(Flare, NamedObject)

public:
    // Layout 0: one large image and four small ones; 1: one large, two middle and eight small images;
    // 2 to 5: square grids of 1, 4, 9 and 16 images.
    static constexpr int32_t kLayoutCount = 6;

    Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // The layout kept within the six and every element's image index within its layout's images.
    void CheckConsistency() override;

    OXLEN_DECLARE_TRANSFER

    // The record the renderer draws; its texture follows the stored reference, and a changed texture drops
    // the cached half-texel.
    LensFlare& GetLensFlare();

    int32_t GetTextureID() const { return m_FlareTexture.GetInstanceID(); }
    void SetTextureID(int32_t textureID) { m_FlareTexture.SetInstanceID(textureID); }
    int32_t GetTextureLayout() const { return m_Record.textureLayout; }
    void SetTextureLayout(int32_t layout) { m_Record.textureLayout = layout; }
    bool GetUseFog() const { return m_Record.fogged; }
    void SetUseFog(bool fogged) { m_Record.fogged = fogged; }
    const std::vector<LensFlareElement>& GetElements() const { return m_Record.elements; }
    std::vector<LensFlareElement>& GetElements() { return m_Record.elements; }

private:
    PPtr<Texture> m_FlareTexture;
    LensFlare m_Record;
};

// How many images a layout holds (layouts outside 0..5 hold none).
int32_t GetFlareLayoutImageCount(int32_t layout);

void RegisterFlareClass();
