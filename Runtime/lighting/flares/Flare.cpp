/*
 * Loads, repairs and hands out a flare's record: Transfer moves the fields to and from stored
 * data, CheckConsistency pulls the layout and the image indices into range, and GetLensFlare
 * matches the record's texture ID to the stored reference before returning the record.
 */
#include "Runtime/lighting/flares/Flare.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>

int32_t GetFlareLayoutImageCount(int32_t layout)
{
    // Layout 0: the large image, then two columns of two rows in the lower half; layout 1: the large image,
    // two middle ones, then two columns of four rows.
    constexpr int32_t kImageCounts[Flare::kLayoutCount] = {5, 11, 1, 4, 9, 16};
    return layout >= 0 && layout < Flare::kLayoutCount ? kImageCounts[layout] : 0;
}

void Flare::CheckConsistency()
{
    Super::CheckConsistency();
    m_Record.textureLayout = std::clamp<int32_t>(m_Record.textureLayout, 0, kLayoutCount - 1);
    // The layout is already clamped here, so the count is at least 1 and the upper bound never
    // falls below 0, as std::clamp requires. A stored layout of 7 becomes 5 with 16 images, and an
    // image index of 20 then becomes 15.
    const int32_t lastImage = GetFlareLayoutImageCount(m_Record.textureLayout) - 1;
    for (LensFlareElement& element : m_Record.elements)
        element.imageIndex = std::clamp<int32_t>(element.imageIndex, 0, lastImage);
}

LensFlare& Flare::GetLensFlare()
{
    const int32_t textureID = m_FlareTexture.GetInstanceID();
    if (m_Record.textureID != textureID)
    {
        // Half a texel cannot be negative, so -1 marks the cached value as belonging to no
        // texture.
        m_Record.textureID = textureID;
        m_Record.halfTexel = Vector2f(-1.0f, -1.0f);
    }
    return m_Record;
}

template <typename TransferFunction> void LensFlareElement::Transfer(TransferFunction& transfer)
{
    // Reading and writing share this order and these names, so a change to either changes the
    // stored form.
    transfer.Transfer(imageIndex, "m_ImageIndex");
    transfer.Transfer(position, "m_Position");
    transfer.Transfer(size, "m_Size");
    transfer.Transfer(color, "m_Color");
    transfer.Transfer(useLightColor, "m_UseLightColor");
    transfer.Transfer(rotate, "m_Rotate");
    transfer.Transfer(zoom, "m_Zoom");
    transfer.Transfer(fade, "m_Fade");
    transfer.Align();
}

template <typename TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture");
    transfer.Transfer(m_Record.textureLayout, "m_TextureLayout");
    transfer.Transfer(m_Record.elements, "m_Elements");
    transfer.Transfer(m_Record.fogged, "m_UseFog");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(Flare)

void RegisterFlareClass()
{
    RegisterClassOf<Flare>();
}
