/*
 * Builds a material's copy of a texture's output record and maps its format choice to an upload
 * format.
 */
#include "Runtime/shaders/procedural/SubstanceOutputRecord.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"

SubstanceOutputRecord SubstanceOutputRecord::FromTexture(const ProceduralTexture* texture)
{
    if (texture == nullptr)
        return {};
    // Works on a local copy, so the two fields set below do not change the texture's own record.
    SubstanceOutputRecord record = texture->GetOutputRecord();
    record.hasDevicePixels = texture->GetUploadedWidth() != 0;
    record.usageMode = texture->GetUsageMode();
    return record;
}

void SubstanceOutputRecord::NormalizeFormat()
{
    static constexpr int32_t kUploadFormats[4] = {kTexFormatPVRTC_RGBA4, kTexFormatRGBA32,
                                                  kTexFormatPVRTC_RGB4, kTexFormatRGBA32};
    // Must come before the lookup, since Format indexes a four-entry table: 7 becomes 0 and
    // selects PVRTC_RGBA4.
    if (Format < 0 || Format > 3)
        Format = 0;
    uploadFormat = kUploadFormats[Format];
}
