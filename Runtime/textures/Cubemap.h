#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/textures/Texture2D.h"

#include <cstdint>

// A 2D texture whose pixel data holds six square faces as six images, each with its mip chain, in the
// device's cube face order. Faces are square powers of two, the whole cube goes to the device in one call,
// and a cube always samples clamped.
class Cubemap : public Texture2D
{
    OXLEN_CLASS(Cubemap, Texture2D)

public:
    Cubemap(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // "Texture has non-power of two size" and "Cubemap faces must be square" leave the cube unchanged;
    // otherwise the 2D texture's creation with height = width and six images whatever was asked.
    bool InitTexture(int32_t width, int32_t height, int32_t format, int32_t flags, int32_t imageCount,
                     int32_t mipCount, intptr_t nativeTexture) override;
    // All six faces in one device call; the master texture limit does not apply. A cube whose device size is
    // not square or whose data does not hold six images is reported; one without six images is not uploaded.
    void UploadTexture(bool force) override;
    // The mip levels of each face; "Cubemap must have 6 faces" without the six images.
    void RebuildMipMap() override;

    int32_t GetDimension() const override { return kTexDimCube; }

    // The 2D textures the cube was assembled from: stored, remapped and kept, unused at run time.
    const dynamic_array<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    dynamic_array<PPtr<Texture2D>> m_SourceTextures;
};

// Registers class 89.
void RegisterCubemapClass();
